// The faces under "What am I looking at?", as the program names and colours them: "1 top ■
// green, 2 front ■ red, …".
const faces_list = document.querySelector('[data-faces]');

export function show_faces(program) {
  faces_list.replaceChildren(...program.faces.flatMap((face, i) => {
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.background = `rgb(${face.colour.map((part) => Math.round(part * 255))})`;
    return [(i ? ', ' : '') + `${i + 1} ${face.name} `, swatch, ' ' + face.colour_name];
  }));
}

// The first frame that a page presents, and whether it carries the picture, for the web page's
// benchmark (page_bench.mjs): loads of the page and of the floor taken in turn, each from a blank
// page, in a browser that puppeteer drives.

// Put in a page before its own scripts run (page.evaluateOnNewDocument), with no packages:
// window.first_frame gets the end of each task that draws with WebGL (a microtask runs once the
// task's script has returned), with the size of the drawing buffer then, and the page's first
// contentful paint (the first with text or a picture in it: the page may present blank frames
// before it) as Paint Timing gives it: when the rendering that made it began (`paint`,
// Chromium's paintTime; Firefox gives only its time) and when it was presented (Chromium's
// presentationTime; Firefox's time again). `shown` gets the end of the rendering of the first
// frame after each drawing task.
export function watch_first_frame() {
  const seen = window.first_frame = { draws: [], paint: null, presented: null };
  const draw = WebGLRenderingContext.prototype.drawArrays;
  let noting = false;
  WebGLRenderingContext.prototype.drawArrays = function (...args) {
    if (!noting) {
      noting = true;
      const gl = this;
      queueMicrotask(() => {
        noting = false;
        const drawn = { time: performance.now(), width: gl.drawingBufferWidth, height: gl.drawingBufferHeight };
        seen.draws.push(drawn);
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => { drawn.shown = performance.now(); };
          channel.port2.postMessage(0);
        });
      });
    }
    return draw.apply(this, args);
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name != 'first-contentful-paint') continue;
      seen.paint = entry.paintTime ?? entry.startTime;
      seen.presented = entry.presentationTime ?? entry.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
}

// What one load showed: `picture`, the end of the task that drew the settled picture (the
// first drawing at the size that the drawing buffer ends with); `carried`, whether the first
// presented frame carries it (its rendering began after that task); `first`, when the first
// frame with the picture was presented: the first frame's presentation where it carries it,
// else the end of the rendering of the frame after the picture's drawing, which is earlier
// than its presentation.
function load_result(seen) {
  const picture = seen.draws.find((draw) => draw.width == seen.width && draw.height == seen.height);
  const carried = seen.paint >= picture.time;
  return { picture: picture.time, carried, first: carried ? seen.presented : picture.shown };
}

// `loads` loads of each of `pages` ([name, url]), taken in turn on `page` (which has
// watch_first_frame put in), each once the page has presented its first frame and settled;
// resolves with the results by name.
export async function first_frames(page, pages, loads) {
  const results = Object.fromEntries(pages.map(([name]) => [name, []]));
  for (let i = 0; i < loads; i++) {
    for (const [name, url] of pages) {
      await page.goto('about:blank');
      await page.goto(url);
      await page.waitForFunction(() => window.first_frame.presented !== null &&
        window.first_frame.draws.some((draw) => draw.shown !== undefined) &&
        (!window.Module || document.getElementById('status').textContent.startsWith('Running')));
      // What the page draws after its start, for a size that the layout gave its canvas, is
      // drawn within two frames.
      const seen = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          const canvas = document.querySelector('canvas');
          resolve({ ...window.first_frame, width: canvas.width, height: canvas.height });
        }))));
      results[name].push(load_result(seen));
    }
  }
  return results;
}

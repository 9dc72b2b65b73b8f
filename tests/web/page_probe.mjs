// What the runtime test and the web page's benchmark count in a page, put in before the page's
// own scripts run (page.evaluateOnNewDocument): the callbacks that its timers, frames and
// messages run (window.callbacks, a posted message counted as the callback it brings) and the
// WebGL calls that draw (window.draws). Plain JavaScript, with no packages, for both.
export function count_callbacks_and_draws() {
  window.callbacks = 0;
  window.draws = 0;
  const counted = (callback) => (typeof callback !== 'function' ? callback : function (...args) {
    window.callbacks++;
    return callback.apply(this, args);
  });
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const schedule = window[name];
    window[name] = (callback, ...rest) => schedule.call(window, counted(callback), ...rest);
  }
  for (const target of [window, MessagePort.prototype]) {
    const post = target.postMessage;
    target.postMessage = function (...args) {
      window.callbacks++;
      return post.apply(this, args);
    };
  }
  for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = context.prototype[name];
      context.prototype[name] = function (...args) {
        window.draws++;
        return draw.apply(this, args);
      };
    }
  }
}

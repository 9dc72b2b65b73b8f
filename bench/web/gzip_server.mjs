// A small web server on the loopback address that serves given documents gzip-compressed to a
// browser that accepts it, as a real web server does (Python's http.server does not compress),
// and answers 404 to anything else.
import http from 'node:http';
import zlib from 'node:zlib';

// `documents` maps a path ("/ostrel.html") to its HTML text; `headers` go with every answer.
// Resolves with the server's origin and a close function.
export async function serve(documents, headers = {}) {
  const compressed = new Map(Object.entries(documents).map(([name, text]) =>
    [name, { plain: Buffer.from(text), gzip: zlib.gzipSync(text, { level: 9 }) }]));
  const server = http.createServer((request, response) => {
    const body = compressed.get(new URL(request.url, 'http://localhost').pathname);
    if (!body) return response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    response.writeHead(200, {
      'content-type': 'text/html; charset=utf-8',
      'cache-control': 'no-cache',
      vary: 'accept-encoding',
      ...headers,
      ...(gzip ? { 'content-encoding': 'gzip' } : {}),
    }).end(gzip ? body.gzip : body.plain);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

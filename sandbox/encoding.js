'use strict';
// Compressed answers, as a web server in front of the service gives them:
// the body is compressed with the client's preferred content coding among
// br, gzip and deflate (Accept-Encoding, with its q-values), and left alone
// when the client asks for none of them, when it is small enough that
// compressing would save nothing worth its time, or when it already names a
// coding of its own (an injected fault may).

const zlib = require('node:zlib');

// Below this size the answer goes as it is, as common servers do (and the
// headers alone outweigh what compression could save).
const MIN_COMPRESSED_BYTES = 1024;

// The server's order of preference, for codings the client rates alike.
// Each at its fastest level, as servers compress answers made on the fly
// (nginx's gzip default): a page of JSON still shrinks about twelve times,
// and the platform's time per page, which every client waits for, grows
// least. Brotli's window is kept to the body's size: its default (4 MiB)
// makes both ends allocate and clear that much for every answer.
const CODINGS = {
  br: (body) => zlib.brotliCompressSync(body, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 1,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      [zlib.constants.BROTLI_PARAM_LGWIN]: Math.min(24, Math.max(16, Math.ceil(Math.log2(body.length)))),
    },
  }),
  gzip: (body) => zlib.gzipSync(body, { level: 1 }),
  deflate: (body) => zlib.deflateSync(body, { level: 1 }),
};

// The coding to use for an Accept-Encoding header value, or null for none.
function negotiate(header) {
  if (!header) return null;
  const weights = new Map();
  for (const item of header.split(',')) {
    const [name, ...params] = item.trim().toLowerCase().split(';');
    if (!name) continue;
    let q = 1;
    for (const param of params) {
      const [key, value] = param.trim().split('=');
      if (key === 'q') q = Number(value);
    }
    weights.set(name, Number.isFinite(q) ? q : 0);
  }
  let best = null;
  let bestWeight = 0;
  for (const coding of Object.keys(CODINGS)) {
    const weight = weights.get(coding) ?? weights.get('*') ?? 0;
    if (weight > bestWeight) {
      best = coding;
      bestWeight = weight;
    }
  }
  return best;
}

// The response { status, headers, body } as it goes to a client that sent
// this Accept-Encoding value: the same object, or a compressed copy whose
// body is a Buffer.
function encodeResponse(response, acceptEncoding) {
  const headers = response.headers ?? {};
  const named = Object.keys(headers).some((name) => name.toLowerCase() === 'content-encoding');
  if (named || Buffer.byteLength(response.body) < MIN_COMPRESSED_BYTES) return response;
  const coding = negotiate(acceptEncoding);
  if (!coding) return response;
  return {
    ...response,
    headers: { ...headers, 'content-encoding': coding, vary: 'Accept-Encoding' },
    body: CODINGS[coding](Buffer.from(response.body)),
  };
}

module.exports = { encodeResponse, negotiate, MIN_COMPRESSED_BYTES };

'use strict';
// Compressed answers, as a web server in front of the service gives them:
// the body is compressed with the client's preferred content coding among
// br, gzip and deflate (Accept-Encoding, with its q-values), and left alone
// when the client asks for none of them, when it is small enough that
// compressing would save nothing worth its time, or when it already names a
// coding of its own (an injected fault may).

const zlib = require('node:zlib');
const { Readable, Writable } = require('node:stream');
const { pipeline } = require('node:stream/promises');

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

// A compression bomb: an answer of a few hundred kilobytes (gzip, deflate)
// or bytes (br) that decodes to just over 256 MiB, the most a client should
// keep of one answer. Decoded it is valid JSON: a viewer, then blanks, so
// that a client without a limit would take it as a clean answer.
const BOMB_DECODED_BYTES = 257 * 2 ** 20;
const BOMB_HEAD = '{"data":{"viewer":{"id":"bomb"}}}';

// Compressed once per coding and kept: streamed through the compressor, so
// that the 257 MiB are never held at once.
const bombs = new Map();

function* bombPieces() {
  yield Buffer.from(BOMB_HEAD);
  const blanks = Buffer.alloc(2 ** 20, ' ');
  for (let left = BOMB_DECODED_BYTES - BOMB_HEAD.length; left > 0; left -= blanks.length) {
    yield left >= blanks.length ? blanks : blanks.subarray(0, left);
  }
}

// The compressed bytes for 'gzip', 'deflate' or 'br'.
function compressedBomb(coding) {
  if (!bombs.has(coding)) {
    const compressors = {
      gzip: () => zlib.createGzip({ level: 9 }),
      deflate: () => zlib.createDeflate({ level: 9 }),
      br: () => zlib.createBrotliCompress(),
    };
    if (!compressors[coding]) throw new Error(`no bomb for the coding ${JSON.stringify(coding)}`);
    const chunks = [];
    const sink = new Writable({
      write(chunk, encoding, done) {
        chunks.push(chunk);
        done();
      },
    });
    bombs.set(coding, pipeline(Readable.from(bombPieces()), compressors[coding](), sink).then(() => Buffer.concat(chunks)));
  }
  return bombs.get(coding);
}

module.exports = { encodeResponse, negotiate, compressedBomb, MIN_COMPRESSED_BYTES, BOMB_DECODED_BYTES };

'use strict';
// Faults injected into the next response(s) of the GraphQL endpoints. A
// fault is an object; several may be queued and are used in order. Members:
//
//   times: n            how many responses it applies to (default 1; Infinity or
//                       "always" until reset)
//   path, listener, schema
//                       only responses to this path, listener ('main' or
//                       'second') or schema ('console' or 'connect')
//   delayMs: n          wait before answering (alone: then answer normally)
//   status: n, body, headers
//                       answer with this status; body text as is, any other
//                       body as JSON (default: empty)
//   html: true | text   answer 200 with an HTML page
//   redirect: { status, location } | { status, to: 'main' | 'second', path, hostname }
//                       answer with a redirect (default 307) to an absolute or
//                       relative location, or to one of the two listeners
//                       (default path: the request's)
//   destroy: true       close the connection without an answer
//   bomb: 'gzip' | 'deflate' | 'br'
//                       answer 200 (or status) with a compression bomb in
//                       this coding: valid JSON that decodes to just over
//                       256 MiB (encoding.js)
//   errors: [{ message }]
//                       execute normally and add these errors beside the data
//   emptyPageWithNext: true
//                       every connection answers no edges while claiming a next page
//   ignoreFirst: true | n
//                       every connection ignores `first` and answers n records
//                       (true: the largest page)
//
// The replaced responses still have their request checked against the schema.

const KNOWN = new Set([
  'times', 'path', 'listener', 'schema', 'delayMs', 'status', 'body', 'headers', 'html', 'redirect', 'destroy',
  'bomb', 'errors', 'emptyPageWithNext', 'ignoreFirst',
]);

function normalize(fault) {
  if (fault === null || typeof fault !== 'object' || Array.isArray(fault)) throw new Error('a fault must be an object');
  for (const key of Object.keys(fault)) if (!KNOWN.has(key)) throw new Error(`unknown fault member ${JSON.stringify(key)}`);
  const times = fault.times === undefined ? 1 : fault.times === 'always' ? Infinity : fault.times;
  if (!(times === Infinity || (Number.isInteger(times) && times > 0))) {
    throw new Error(`fault times must be a positive integer or "always", got ${fault.times}`);
  }
  if (fault.errors !== undefined && !Array.isArray(fault.errors)) throw new Error('fault errors must be an array');
  return { ...fault, times };
}

// Whether the fault answers in place of the platform.
function replacesResponse(fault) {
  return Boolean(fault && (fault.status !== undefined || fault.html || fault.redirect || fault.destroy || fault.bomb));
}

class Faults {
  constructor() {
    this.queue = [];
  }

  add(faults) {
    for (const fault of Array.isArray(faults) ? faults : [faults]) this.queue.push(normalize(fault));
    return this.queue.length;
  }

  // The fault for this request (removing it when used up), or null.
  take({ path, listener, schema }) {
    const index = this.queue.findIndex(
      (fault) =>
        (fault.path === undefined || fault.path === path) &&
        (fault.listener === undefined || fault.listener === listener) &&
        (fault.schema === undefined || fault.schema === schema),
    );
    if (index < 0) return null;
    const fault = this.queue[index];
    fault.times -= 1;
    if (fault.times <= 0) this.queue.splice(index, 1);
    return fault;
  }

  clear() {
    this.queue.length = 0;
  }

  get pending() {
    return this.queue.length;
  }
}

module.exports = { Faults, replacesResponse };

// Runs vrn with its standard output on a pseudo-terminal, through util-linux
// `script`, so that the styles a person sees (bold, colours) are printed.
'use strict';

const { run, VRN } = require('./harness');

const quote = (word) => `'${word.replace(/'/g, `'\\''`)}'`;

// Like harness.run for vrn; the terminal's line endings come back as "\n".
async function runInTerminal(args, { home, env = {} } = {}) {
  const command = [VRN, ...args].map(quote).join(' ');
  const r = await run('script', ['-qec', command, '/dev/null'], {
    home,
    env: { TERM: 'xterm-256color', ...env },
    input: '',
  });
  return { ...r, stdout: r.stdout.replace(/\r\n/g, '\n') };
}

module.exports = { runInTerminal };

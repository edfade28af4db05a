'use strict';
// Measuring commands side by side: wall time with hyperfine, in rounds that
// take turns between the commands of one row (so a slower or busier moment
// of the machine falls on all of them alike), and peak memory with
// /usr/bin/time -v.
//
// A command is { name, argv, stdin?, stdout? }: argv[0] is the program,
// stdin a file to read standard input from, stdout a file to write standard
// output to (removed before every run, untimed, and written anew). Output goes to /dev/null otherwise.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');

// POSIX shell quoting; hyperfine splits a command line the same way, also
// without a shell (-N).
function shellQuote(word) {
  return /^[A-Za-z0-9_@%+=:,./-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
}

function commandLine(command) {
  let line = command.argv.map(shellQuote).join(' ');
  if (command.stdin) line += ` < ${shellQuote(command.stdin)}`;
  if (command.stdout) line += ` > ${shellQuote(command.stdout)}`;
  return line;
}

function median(sorted) {
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function summary(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  return { median: median(sorted), min: sorted[0], max: sorted[sorted.length - 1], count: sorted.length };
}

// Runs every command `rounds` times `runs` times, the commands taking turns
// round by round (each round starts with the next command), after `warmup`
// unmeasured runs of each. Gives name -> { median, min, max, count } in
// seconds. Commands with standard input or output files go through a shell,
// and then all commands of the call do (hyperfine subtracts the shell's own
// start).
function interleaved(commands, { rounds, runs = 1, warmup = 1, env = process.env }) {
  const useShell = commands.some((command) => command.stdin || command.stdout);
  const samples = new Map(commands.map((command) => [command.name, []]));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-bench-'));
  try {
    for (let round = 0; round < rounds; round++) {
      const order = commands.map((_, i) => commands[(i + round) % commands.length]);
      const report = path.join(dir, `round-${round}.json`);
      const args = ['--style', 'none', '--export-json', report, '--runs', String(runs)];
      args.push('--warmup', String(round === 0 ? warmup : 0));
      if (!useShell) args.push('-N');
      // The last run's output is removed before each run, untimed: the
      // shell's `>` would otherwise truncate it inside the timing, which
      // for a file of tens of megabytes takes milliseconds of the kernel's
      // time that belong to neither command.
      if (useShell) for (const command of order) args.push('--prepare', command.stdout ? `rm -f ${shellQuote(command.stdout)}` : 'true');
      for (const command of order) args.push('--command-name', command.name, commandLine(command));
      try {
        execFileSync('hyperfine', args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
      } catch (error) {
        throw new Error(`hyperfine failed on ${order.map((c) => c.name).join(', ')}:\n${error.stderr ?? error.message}`);
      }
      for (const result of JSON.parse(fs.readFileSync(report, 'utf8')).results) {
        samples.get(result.command).push(...result.times);
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return new Map([...samples].map(([name, times]) => [name, summary(times)]));
}

// Peak resident set size in bytes (the median of `runs` runs): the largest
// of the command and of any process it waited for.
function peakMemory(command, { runs = 3, env = process.env }) {
  const peaks = [];
  for (let i = 0; i < runs; i++) {
    const input = command.stdin ? fs.openSync(command.stdin, 'r') : 'ignore';
    const output = command.stdout ? fs.openSync(command.stdout, 'w') : 'ignore';
    let run;
    try {
      run = spawnSync('/usr/bin/time', ['-v', ...command.argv], {
        env,
        stdio: [input, output, 'pipe'],
        encoding: 'utf8',
        maxBuffer: 64 * 1024 * 1024,
      });
    } finally {
      if (typeof input === 'number') fs.closeSync(input);
      if (typeof output === 'number') fs.closeSync(output);
    }
    if (run.status !== 0) throw new Error(`${command.name} failed under /usr/bin/time:\n${run.stderr ?? run.error}`);
    const report = run.stderr;
    const match = /Maximum resident set size \(kbytes\): (\d+)/.exec(report);
    if (!match) throw new Error(`no peak memory in the report of /usr/bin/time for ${command.name}`);
    peaks.push(Number(match[1]) * 1024);
  }
  return summary(peaks).median;
}

module.exports = { interleaved, peakMemory, commandLine, summary };

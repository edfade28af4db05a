'use strict';
// `cmake --install` into a temporary prefix: every file is there, every
// manual page renders without warnings and lists what --help lists, the
// completion scripts load where the shells look for them, and the version
// is the one of the source checkout everywhere it is shown. With
// VRN_PACKAGE set to a .deb (`make package`), that package is checked too.

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { VRN, run, tempHome } = require('./lib/harness');
const { usePlatform } = require('./lib/platform');

const source = path.resolve(__dirname, '../..');
const build = process.env.VRN_BUILD_DIR || path.dirname(VRN);
const cmake = process.env.CMAKE_COMMAND || 'cmake';
const context = usePlatform(test);

let prefix;
let home;
test.before(() => {
  home = tempHome();
  prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-install-'));
  execFileSync(cmake, ['--install', build, '--prefix', prefix], { stdio: 'pipe' });
});
test.after(() => {
  fs.rmSync(prefix, { recursive: true, force: true });
  home.cleanup();
});

const bin = (program) => path.join(prefix, 'bin', program);
const man1 = () => path.join(prefix, 'share/man/man1');

// Every command and help topic help lists, from the root down, as "vrn risk
// list" (the help command aside).
async function commandPaths(program) {
  const paths = [];
  const walk = async (words) => {
    paths.push([program, ...words].join(' '));
    const r = await run(bin(program), [...words, '--help'], { home: home.home });
    assert.equal(r.status, 0, `${words.join(' ')}: ${r.stderr}`);
    // A topic is listed with its whole path: "vrn environment".
    const topics = r.stdout.split('\nAdditional help topics:\n')[1];
    for (const line of topics ? topics.split('\n\n')[0].split('\n') : []) {
      paths.push(line.trim().split(/\s+/).slice(0, words.length + 2).join(' '));
    }
    const section = r.stdout.split('\nAvailable Commands:\n')[1];
    if (!section) return;
    for (const line of section.split('\n\n')[0].split('\n')) {
      const name = line.trim().split(/\s+/)[0];
      if (name !== 'help') await walk([...words, name]);
    }
  };
  await walk([]);
  return paths;
}

// The flags a help text lists, long and short.
function helpFlags(help) {
  const flags = [];
  for (const section of help.split(/\n(?:Flags|Global Flags):\n/).slice(1)) {
    for (const line of section.split('\n\n')[0].split('\n')) {
      const m = line.match(/^\s+(?:(-\w), )?(--[\w-]+)/);
      if (m) flags.push(...m.slice(1).filter(Boolean));
    }
  }
  return flags;
}

// A page as man shows it 80 columns wide, and what groff warned about.
function renderPage(file) {
  const r = spawnSync('man', ['--warnings', '-E', 'UTF-8', '-l', '-Tutf8', file], {
    env: { PATH: process.env.PATH, LC_ALL: 'C.UTF-8', MANWIDTH: '80', MANROFFSEQ: '', MAN_KEEP_FORMATTING: '' },
    encoding: 'utf8',
  });
  assert.equal(r.status, 0, `${file}: ${r.stderr}`);
  return { text: r.stdout.replace(/.\x08/g, ''), warnings: r.stderr };
}

test('every file is installed under the prefix', () => {
  const files = [
    'bin/vrn', 'bin/varnuctl',
    'share/man/man1/vrn.1.gz', 'share/man/man1/vrn-risk-list.1.gz', 'share/man/man1/varnuctl.1.gz',
    'share/bash-completion/completions/vrn', 'share/bash-completion/completions/varnuctl',
    'share/zsh/vendor-completions/_vrn', 'share/zsh/vendor-completions/_varnuctl',
    'share/fish/vendor_completions.d/vrn.fish', 'share/fish/vendor_completions.d/varnuctl.fish',
    'share/doc/vrn/copyright', 'share/doc/vrn/changelog.gz',
  ];
  for (const file of files) assert.ok(fs.existsSync(path.join(prefix, file)), file);
  for (const program of ['vrn', 'varnuctl']) fs.accessSync(bin(program), fs.constants.X_OK);
});

// Debug information stays in the build: an install is what users run.
test('the installed programs are stripped', () => {
  for (const program of ['vrn', 'varnuctl']) {
    const sections = [...execFileSync('readelf', ['-S', '-W', bin(program)], { encoding: 'utf8' })
      .matchAll(/^\s*\[\s*\d+\] (\S+)/gm)].map((m) => m[1]);
    assert.ok(sections.includes('.text'), `${program}: ${sections}`);
    assert.deepEqual(sections.filter((name) => /^\.(debug_|symtab$)/.test(name)), [], program);
  }
});

test('one manual page per command, and no page without one', async () => {
  const wanted = [];
  for (const program of ['vrn', 'varnuctl']) {
    for (const p of await commandPaths(program)) wanted.push(`${p.replaceAll(' ', '-')}.1.gz`);
  }
  assert.deepEqual(fs.readdirSync(man1()).sort(), wanted.sort());
});

test('every page renders without warnings and lists every flag of --help', async () => {
  for (const program of ['vrn', 'varnuctl']) {
    for (const p of await commandPaths(program)) {
      const words = p.split(' ');
      const { text, warnings } = renderPage(path.join(man1(), `${words.join('-')}.1.gz`));
      assert.equal(warnings, '', p);
      const help = (await run(bin(program), [...words.slice(1), '--help'], { home: home.home })).stdout;
      assert.match(text, new RegExp(`^NAME\\n\\s+${words.join('-')} - `, 'm'), p);
      for (const flag of helpFlags(help)) {
        assert.match(text, new RegExp(`(^|[\\s,])${flag}([\\s,]|$)`, 'm'), `${p}: ${flag}`);
      }
    }
  }
});

test('vrn-risk-list(1) shows the flags, defaults and examples of vrn risk list --help', async () => {
  const { text } = renderPage(path.join(man1(), 'vrn-risk-list.1.gz'));
  const help = (await run(bin('vrn'), ['risk', 'list', '--help'], { home: home.home })).stdout;
  const flags = helpFlags(help);
  assert.ok(flags.includes('--limit') && flags.includes('--help'), help);
  for (const flag of flags) assert.ok(text.includes(flag), flag);
  for (const [, def] of help.matchAll(/(\(default [^)]*\))/g)) {
    assert.ok(text.replace(/\s+/g, ' ').includes(def), def);
  }
  for (const heading of ['SYNOPSIS', 'DESCRIPTION', 'OPTIONS', 'GLOBAL OPTIONS', 'EXAMPLES', 'SEE ALSO']) {
    assert.match(text, new RegExp(`^${heading}$`, 'm'), heading);
  }
  assert.match(text, /^\s+vrn risk list \[flags\]$/m);
  assert.match(text, /vrn-risk\(1\)/);
});

// A rendered page's sections by heading, each body on one line with its
// runs of blanks made one.
function sectionsOf(text) {
  const sections = {};
  for (const part of text.split(/^(?=\S)/m)) {
    const [heading, ...body] = part.split('\n');
    sections[heading] = body.join(' ').replace(/\s+/g, ' ').trim();
  }
  return sections;
}

test('vrn(1) and varnuctl(1) say how the programs exit, what they read from the environment, and vrn(1) its files', () => {
  const headings = { vrn: ['EXIT STATUS', 'ENVIRONMENT', 'FILES'], varnuctl: ['EXIT STATUS', 'ENVIRONMENT'] };
  for (const [program, wanted] of Object.entries(headings)) {
    const sections = sectionsOf(renderPage(path.join(man1(), `${program}.1.gz`)).text);
    for (const heading of wanted) assert.ok(sections[heading], `${program}(1): ${heading} in ${Object.keys(sections)}`);
    assert.match(sections['EXIT STATUS'], /^0 The command succeeded.* 1 The command failed/, program);
    assert.match(sections.ENVIRONMENT, /VARNU_PAGER, PAGER the pager/, program);
  }
  assert.equal(sectionsOf(renderPage(path.join(man1(), 'varnuctl.1.gz')).text).FILES, undefined);
});

test('vrn(1) ENVIRONMENT shows every row of vrn help environment', async () => {
  const help = await run(bin('vrn'), ['help', 'environment'], { home: home.home });
  assert.equal(help.status, 0, help.stderr);
  // "NAME, NAME: meaning", continued on lines indented by two blanks.
  const rows = help.stdout.trimEnd().split(/\n(?! )/).map((row) => row.replace(/\s+/g, ' ').replace(': ', ' '));
  assert.ok(rows.length > 10 && rows.every((row) => /^[A-Za-z_]+[ ,]/.test(row)), help.stdout);
  const { ENVIRONMENT } = sectionsOf(renderPage(path.join(man1(), 'vrn.1.gz')).text);
  for (const row of rows) assert.ok(ENVIRONMENT.includes(row), `${row}\nnot in: ${ENVIRONMENT}`);
});

test('vrn(1) FILES names the files vrn keeps, where it keeps them', async () => {
  const { FILES } = sectionsOf(renderPage(path.join(man1(), 'vrn.1.gz')).text);
  const fresh = tempHome();
  try {
    const r = await run(bin('vrn'), ['config', 'set', 'editor', 'vi'], { home: fresh.home });
    assert.equal(r.status, 0, r.stderr);
    const kept = fs.readdirSync(fresh.configDir);
    assert.ok(kept.includes('config.yaml'), kept);
    for (const file of kept) assert.ok(FILES.includes(`~/.config/vrn/${file} `), `${file} not in: ${FILES}`);
    const xdg = path.join(fresh.home, 'elsewhere');
    const moved = await run(bin('vrn'), ['config', 'set', 'editor', 'vi'], { home: fresh.home, env: { XDG_CONFIG_HOME: xdg } });
    assert.equal(moved.status, 0, moved.stderr);
    assert.deepEqual(fs.readdirSync(path.join(xdg, 'vrn')).sort(), kept.sort());
    assert.ok(FILES.includes('The folder is $XDG_CONFIG_HOME/vrn when XDG_CONFIG_HOME is an absolute path'), FILES);
  } finally {
    fresh.cleanup();
  }
});

test('the installed zsh and fish scripts load in those shells', () => {
  for (const program of ['vrn', 'varnuctl']) {
    const zsh = spawnSync('zsh', ['-f', '-c', `fpath=(${prefix}/share/zsh/vendor-completions $fpath); ` +
      `autoload -U compinit; compinit -u -D; print -r -- $_comps[${program}]`], { encoding: 'utf8' });
    assert.equal(zsh.status, 0, zsh.stderr);
    assert.equal(zsh.stdout, `_${program}\n`);
    const fish = spawnSync('fish', ['--no-config', '-c', `source ${prefix}/share/fish/vendor_completions.d/${program}.fish; ` +
      `and complete -c ${program}`], { encoding: 'utf8' });
    assert.equal(fish.status, 0, fish.stderr);
    assert.match(fish.stdout, new RegExp(`^complete .*${program}`, 'm'));
  }
});

// The version a build of `revision` must carry, from git and CMake's project
// version, found here independently of the build.
const git = (...args) => execFileSync('git', ['-C', source, ...args], { encoding: 'utf8' }).trim();
function versionOf(revision) {
  const base = fs.readFileSync(path.join(source, 'CMakeLists.txt'), 'utf8').match(/project\(vrn VERSION (\S+)/)[1];
  if (git('tag', '--points-at', revision).split('\n').includes(`v${base}`)) return base;
  const day = new Date(Number(git('log', '-1', '--format=%ct', revision)) * 1000).toISOString().slice(0, 10);
  return `${base}+git${day.replaceAll('-', '')}.${git('rev-parse', revision).slice(0, 7)}`;
}

// The version vrn shows, checked against the commit it names: HEAD or, when
// others committed since the build, one of its ancestors.
async function installedVersion() {
  const r = await run(bin('vrn'), ['version'], { home: home.home });
  assert.equal(r.status, 0, r.stderr);
  const [, version, commit, built] = r.stdout.match(/^vrn version (\S+) \(commit: ([0-9a-f]{7})(?:-dirty)?, built: (\S+),/);
  assert.equal(spawnSync('git', ['-C', source, 'merge-base', '--is-ancestor', commit, 'HEAD']).status, 0, commit);
  assert.equal(version, versionOf(commit));
  // Built is the commit's time in UTC.
  assert.equal(built, new Date(Number(git('log', '-1', '--format=%ct', commit)) * 1000).toISOString().replace('.000Z', 'Z'));
  return version;
}

test('vrn version, --version and the User-Agent show the version of the checkout', async (t) => {
  const version = await installedVersion();
  for (const [program, args] of [['vrn', ['--version']], ['varnuctl', ['--version']]]) {
    const r = await run(bin(program), args, { home: home.home });
    assert.equal(r.status, 0, r.stderr);
    assert.ok(r.stdout.startsWith(`${program} version ${version} (commit: `), `${program} ${args}: ${r.stdout}`);
  }
  const { run: signedIn, lastRequest } = context(t);
  const r = await signedIn(['api', '{ viewer { id } }']);
  assert.equal(r.status, 0, r.stderr);
  const agent = lastRequest().headers['user-agent'];
  assert.ok(agent.startsWith(`Varnu/${version} (vrn; commit=`), agent);
});

const deb = process.env.VRN_PACKAGE;

test('the Debian package: control fields and contents', { skip: !deb && 'VRN_PACKAGE names no package' }, async () => {
  const field = (name) => execFileSync('dpkg-deb', ['-f', deb, name], { encoding: 'utf8' }).trim();
  assert.equal(field('Package'), 'vrn');
  assert.equal(field('Version'), await installedVersion());
  const depends = field('Depends').split(/,\s*/).map((d) => d.split(' ')[0]);
  for (const lib of ['libc6', 'libcurl4', 'libssl3', 'zlib1g']) assert.ok(depends.includes(lib), `Depends: ${field('Depends')}`);
  // The C++ runtime is linked in: the package must not pull in a second one.
  for (const lib of ['libstdc++6', 'libgcc-s1']) assert.ok(!depends.includes(lib), `Depends: ${field('Depends')}`);
  assert.deepEqual(field('Recommends').split(/,\s*/).sort(), ['libjq1', 'libsecret-1-0']);

  const listed = execFileSync('dpkg-deb', ['-c', deb], { encoding: 'utf8' }).split('\n').filter(Boolean)
    .map((line) => line.split(/\s+/).slice(5).join(' ').replace(/^\.\//, ''));
  const installed = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(path.join(prefix, dir), { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(file);
      else installed.push(`usr/${file}`);
    }
  };
  walk('');
  const files = listed.filter((f) => !f.endsWith('/'));
  assert.deepEqual(files.sort(), installed.sort());
});

test('the Debian package passes lintian without errors', { skip: !deb && 'VRN_PACKAGE names no package' }, () => {
  const r = spawnSync('lintian', ['--fail-on', 'error', '--no-tag-display-limit', deb], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stdout + r.stderr);
  assert.doesNotMatch(r.stdout, /^E: /m);
  console.log(r.stdout.trim() || 'lintian: no tags');
});

// cmake/scripts/compact.mjs, which leaves the comments out of the site's scripts, style sheets and
// pages: what a script computes stays the same, and nothing that only looks like a comment goes.
//   node --test tests/tools/compact_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import vm from "node:vm";

const compactor = new URL("../../cmake/scripts/compact.mjs", import.meta.url).pathname;
const folder = mkdtempSync(path.join(os.tmpdir(), "compact-"));
after(() => rmSync(folder, { recursive: true, force: true }));

function compact(kind, text) {
  const input = path.join(folder, "in");
  const output = path.join(folder, "out");
  writeFileSync(input, text);
  execFileSync("node", [compactor, kind, input, output], { stdio: "pipe" });
  return readFileSync(output, "utf8");
}

// Each script's last expression is its value, before and after.
const scripts = [
  ["line comments and indentation", "// a comment\nfunction f() {\n    // inside\n    return 1;  // after\n}\nf()"],
  ["a string that holds //", "const s = 'http://x'; // not this\ns"],
  ["a regular expression that holds //", "const r = /\\/\\//; // nor this\n'a//b'.replace(r, '-')"],
  ["a template literal keeps its lines and indentation", "const t = `a\n    // kept\n  b`;\nt"],
  ["a comment inside a template's expression", "const u = `x${1 /* one */ + 2}y`;\nu"],
  ["a block comment between two words", "const v = 1; const k = typeof/* x */v; k"],
  ["a block comment across lines ends a line (no semicolon written)", "let w = 1\nlet z = w /*\n*/++w\n;JSON.stringify([w, z])"],
  ["a string across a line by backslash", "const q = 'a\\\n   b';\nq"],
];

test("a script computes the same without its comments, and keeps none", async (t) => {
  for (const [what, source] of scripts) {
    await t.test(what, () => {
      const out = compact("script", source);
      assert.deepEqual(new vm.Script(out).runInNewContext(), new vm.Script(source).runInNewContext());
      assert.doesNotMatch(out.replace(/`[^`]*`|'[^']*'|\/\\\/\\\/\//g, ""), /\/\/|\/\*/, out);
    });
  }
  assert.equal(compact("script", scripts[0][1]), "function f() {\nreturn 1;\n}\nf()", "indentation and blank lines");
});

test("a style sheet and a page lose their comments alone", () => {
  assert.equal(compact("style", "/* a\n rule */\na { b: c; }\n/* ** */\nd { e: f }\n"), "\na { b: c; }\nd { e: f }\n");
  assert.equal(compact("page", "<p>a</p>\n<!-- a\n comment -->\n<p>b <!-- c --></p>\n"), "<p>a</p>\n<p>b </p>\n");
});

test("a script that does not parse stops the build", () => {
  assert.throws(() => compact("script", "function ("), /Command failed/);
  assert.throws(() => compact("script", "return 1;"), /Command failed/, "a return at the top: a module's, not a script's");
});

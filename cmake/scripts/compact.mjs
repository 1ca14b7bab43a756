// Leaves out of a site's file what only its readers in the source need: a script's comments
// and indentation, a style sheet's comments, a page's comments. On a host that does not
// compress, those are a third of what the first screen waits for. Strings, template literals
// and regular expressions stay as they are, read by the parser (Debian's acorn, which
// emscripten brings).
//   node compact.mjs script|style|page IN OUT
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

// Where NODE_PATH or Debian's folder of node's packages holds it.
function acornParser() {
  const require = createRequire(import.meta.url);
  const folders = [...(process.env.NODE_PATH ?? "").split(":").filter(Boolean), "/usr/share/nodejs"];
  for (const folder of folders) {
    try {
      return require(`${folder}/acorn`);
    } catch {
      // not in this folder
    }
  }
  throw new Error("acorn is not installed (Debian: node-acorn, which emscripten depends on)");
}
const acorn = acornParser();

// A classic script without its comments, each line without its indentation and no blank line.
function compactScript(source) {
  const cuts = [];
  const kept = [];
  // Parsed whole as a classic script: one that does not parse is never written.
  acorn.parse(source, {
    ecmaVersion: "latest",
    sourceType: "script",
    onComment: (block, text, start, end) => cuts.push([start, end, block]),
    onToken: (token) => {
      const type = token.type.label;
      if (type === "string" || type === "template" || type === "regexp") kept.push([token.start, token.end]);
    },
  });
  // Whitespace after a line's end, where it lies in code: never inside a kept token.
  const spans = [...cuts.map(([start, end, block]) => ({ start, end, cut: true, block })),
                 ...kept.map(([start, end]) => ({ start, end, cut: false }))]
      .sort((a, b) => a.start - b.start);
  const code = (text) => text.replace(/[ \t]+\n/g, "\n").replace(/\n[ \t\n]+/g, "\n");
  let out = "";
  let pending = "";  // code since the last kept token, its comments left out
  let at = 0;
  for (const span of spans) {
    if (span.start < at) continue;  // within a template literal's span already kept
    pending += source.slice(at, span.start);
    if (span.cut) {
      // A block comment may stand between two words, which must stay apart; one across lines
      // ends a line, as the semicolons the parser inserts depend on.
      if (span.block) pending += /[\n\r\u2028\u2029]/.test(source.slice(span.start, span.end)) ? "\n" : " ";
    } else {
      out += code(pending) + source.slice(span.start, span.end);
      pending = "";
    }
    at = span.end;
  }
  out += code(pending + source.slice(at));
  return out.replace(/^\n+/, "");
}

const compact = {
  script: compactScript,
  style: (source) => source.replace(/\/\*[^*]*\*+(?:[^/*][^*]*\*+)*\//g, "").replace(/\n\s*\n/g, "\n"),
  page: (source) => source.replace(/<!--[\s\S]*?-->\n?/g, ""),
};

const [kind, input, output] = process.argv.slice(2);
if (!compact[kind] || !input || !output) {
  console.error("usage: node compact.mjs script|style|page IN OUT");
  process.exit(2);
}
writeFileSync(output, compact[kind](readFileSync(input, "utf8")));

// Key names: the script's, the browsers' (playwright's: "Enter", "Shift+Tab", "n") and
// WebDriver's codes for them.

// The script names keys as Qt does; the browsers' names differ only in these.
const browserNames = { Ctrl: "Control", Return: "Enter", Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown" };

// "Ctrl+Escape" -> "Control+Escape"
export const browserKey = (scriptKey) =>
  scriptKey
    .split("+")
    .map((part) => browserNames[part] ?? part)
    .join("+");

// "Shift+Tab" -> ["Shift"], "Tab"
export function splitKey(key) {
  const parts = key.split("+");
  return parts.length > 1 && parts.at(-1) === "" ? [parts.slice(0, -2), "+"] : [parts.slice(0, -1), parts.at(-1)];
}

// WebDriver's key values for the keys the game and its boxes take: the named keys every engine
// here can press.
const webDriverKeys = {
  Tab: "\uE004",
  Enter: "\uE007",
  Shift: "\uE008",
  Control: "\uE009",
  Alt: "\uE00A",
  Escape: "\uE00C",
  Space: " ",
  End: "\uE010",
  Home: "\uE011",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
  Meta: "\uE03D",
};
export const webDriverKey = (key) => webDriverKeys[key] ?? key;

// Whether every engine can press the key: a character, or named keys it has a code for.
export function pressable(key) {
  const [modifiers, main] = splitKey(key);
  return [...modifiers, main].every((part) => [...part].length === 1 || Object.hasOwn(webDriverKeys, part));
}

// What the parts share of the page's state; each part keeps the rest of its own.

let ready = false;      // the program's runtime is up, and main has built the window
let answer = null;      // while a box is open: hands its answer to the program (boxes.js)
let ended = false;      // the program has ended its window (controls.js), or stopped
let failed = false;     // the start failed, or the program stopped: the page says so (failure.js)
let programName = '';   // the program's name for the player, as the page gives it (start.js)

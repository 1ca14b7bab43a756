// The page's side of the program: the elements the C++ controls own (dom.cpp calls Page.*),
// the boxes, the frames, the sentences for a screen reader, the table's scale, and the gate
// that lets one event at a time into the program. The page's element of this script names the
// program (data-program), the files it reads (data-files) and its name for the player
// (data-name, else the page's title); "?driver" leaves the start to a driver. A start that
// fails, or a program that stops with an error, says so in one line instead of leaving the page
// bare.
//
// Written by job in platform/web/page/ and joined into this one classic script at build time
// (cmake/scripts/webscript.cmake): this part opens the script; the parts after it are the body
// of the one function whose members are the object Page, which keeps every name of theirs out
// of the program's own global script; tail.js closes the script.
'use strict';

// The script has begun: from here on it tells a failed start itself (#no-page-script).
document.documentElement.dataset.pageScript = '';
// The whole page is one application to a screen reader, which then hands the game its keys.
document.body.setAttribute('role', 'application');
document.body.setAttribute('aria-label', document.title);

// Every uncaught error of the page from its first script on (this one; the program's code
// comes later): a driver that cannot hear them itself, as WebDriver cannot, reads and empties
// this record, and also sees what went wrong before it could first look.
window.pelmoErrors = [];
addEventListener('error', (event) => window.pelmoErrors.push(event.message));
addEventListener('unhandledrejection', (event) => window.pelmoErrors.push(String(event.reason)));

// Ready once the module has run its main, as the game's page is once its window is built.
var Module = { postRun: [() => document.body.setAttribute('data-ready', '')] };

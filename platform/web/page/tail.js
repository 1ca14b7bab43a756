// What dom.cpp calls, and the start; closes the function head.js opened.
return {find, place, setHidden, setDisabled, setText, focus, frame,
        speak, show, end, box, start};
})();

Page.start(document.currentScript);

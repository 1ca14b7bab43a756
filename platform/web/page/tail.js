// The script's last step, once Page is made: the start, from the page's element of this script.
Page.start(document.currentScript);

// What a driver (or the console) sees. The script driver's hooks only where a driver loads the
// page and the program has them; they take any value, as text or a number.
function expose(driver) {
  window.pelmo = {
    state,
    create: () => { run('page_create'); },
  };
  if (driver && Module._pelmo_parse) {
    const words = (numbers) => (Array.isArray(numbers) ? numbers.join(' ') : String(numbers));
    const text = (name, types = [], args = []) => Module.ccall(name, 'string', types, args);
    Object.assign(window.pelmo, {
      parse: (line, lineNo) => text('pelmo_parse', ['string', 'number'],
                                    [String(line), Number(lineNo) | 0]),
      order: (numbers) => {
        const refused = JSON.parse(text('pelmo_order', ['string'], [words(numbers)]));
        if (refused.error) throw new Error(refused.error);
      },
      answer: (yes) => { Module.ccall('pelmo_answer', null, ['number'], [yes ? 1 : 0]); },
      reply: () => text('pelmo_reply'),
      dump: () => text('pelmo_dump'),
      keys: () => text('pelmo_keys'),
    });
  }
}

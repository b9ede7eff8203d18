// Where the browser draws two parts of an element's text: whether `first` stands left of `second`, as a range
// "12 - 16" or a telephone number must read in an Arabic page too. Each part is the first place that text
// occurs in the element (within one of its text nodes); the answer comes from the layout, not from a picture.
async function readsLeftToRight(locator, first, second) {
  return locator.evaluate((el, [a, b]) => {
    const leftOf = (part) => {
      const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = node.data.indexOf(part);
        if (at < 0) continue;
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + part.length);
        return range.getBoundingClientRect().left;
      }
      return NaN;
    };
    return leftOf(a) < leftOf(b);
  }, [first, second]);
}

module.exports = { readsLeftToRight };

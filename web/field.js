// The page's side of the web platform, linked into the module: the registry of the
// elements that show controls (an <input> and its drop-down <button>) and the event
// listeners that hand the user's keys, clipboard, focus and clicks to the library.
Module.entryboxDom = [];

/// Registers an <input> (and a <button>, or null) and returns its number. `options`:
/// onEvent(name, a, b) receives the control's events, onError(message) the errors the
/// control raised while handling the user's input.
Module.entryboxAttach = function (input, button, options) {
  const element = Module.entryboxDom.length;
  const entry = Object.assign({ input: input, button: button }, options || {});
  Module.entryboxDom.push(entry);
  const report = function () {
    if (entry.keepErrors) return;
    const message = Module.fieldTakeError(element);
    if (message && entry.onError) entry.onError(message);
  };
  const key = function (e) {
    return [element, e.keyCode, e.key || "", e.shiftKey, e.ctrlKey, e.altKey];
  };
  // Outcomes of fieldKeyDown: 0 the field acted, 1 the browser's key, 2 a clipboard key.
  input.addEventListener("keydown", function (e) {
    if (e.isComposing || e.keyCode === 229) return;  // an input method's key
    const outcome = Module.fieldKeyDown.apply(null, key(e));
    report();
    if (outcome === 0) e.preventDefault();
    if (outcome === 0 && e.keyCode === 13 && entry.onEnter) entry.onEnter();
  });
  input.addEventListener("keyup", function (e) {
    if (e.isComposing || e.keyCode === 229) return;
    Module.fieldKeyUp.apply(null, key(e));
    report();
  });
  // A keypress reaches here only for a character sent without a keydown: the field
  // cancels the keydowns it handles, and with them their keypress.
  input.addEventListener("keypress", function (e) {
    e.preventDefault();
    Module.fieldKeyPress(element, e.charCode || e.keyCode);
    report();
  });
  input.addEventListener("beforeinput", function (e) {
    if (e.isComposing || e.inputType === "insertCompositionText") return;
    if (e.inputType === "insertText" || e.inputType === "insertReplacementText") {
      e.preventDefault();
      Module.fieldInsert(element, e.data || (e.dataTransfer && e.dataTransfer.getData("text/plain")) || "");
      report();
    } else if (e.inputType === "deleteContentBackward") {
      e.preventDefault();
      Module.fieldInsert(element, "\b");
      report();
    } else if (e.inputType === "insertFromDrop" || e.inputType === "deleteByDrag") {
      e.preventDefault();  // drops go through the field (below), drags out only copy
    }
  });
  input.addEventListener("compositionend", function () {
    // The composed text is in the element now: the field adopts it with its next event.
    Module.fieldInput(element);
    report();
  });
  input.addEventListener("paste", function (e) {
    e.preventDefault();
    const text = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
    Module.fieldPaste(element, text);
    report();
  });
  const copy = function (cut) {
    return function (e) {
      e.preventDefault();
      const text = Module.fieldCopy(element, cut);
      report();
      if (text !== null && e.clipboardData) e.clipboardData.setData("text/plain", text);
    };
  };
  input.addEventListener("copy", copy(false));
  input.addEventListener("cut", copy(true));
  input.addEventListener("focus", function () {
    Module.fieldFocus(element);
    report();
  });
  input.addEventListener("blur", function () {
    Module.fieldBlur(element);
    report();
  });
  input.addEventListener("click", function () {
    Module.fieldClick(element);
    report();
  });
  input.addEventListener("dblclick", function () {
    Module.fieldDblClick(element);
    report();
  });
  // Drag and drop: text dragged in is dropped through the field, which hands it to the
  // control's paste rule at the drop point; the selection dragged out is offered as a copy.
  const point = function (e) {
    const r = input.getBoundingClientRect();
    // The drag events measure in twips, 15 to a pixel.
    return [e.buttons & 7 || 1, (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0),
            (e.clientX - r.left) * 15, (e.clientY - r.top) * 15];
  };
  const hasText = function (e) {
    return !!e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, "text/plain") >= 0;
  };
  const dragOver = function (state) {
    return function (e) {
      const effect = Module.fieldDragOver.apply(null, [element, hasText(e), state].concat(point(e)));
      report();
      if (effect) e.preventDefault();  // the drop may come
      if (e.dataTransfer) e.dataTransfer.dropEffect = effect ? "copy" : "none";
    };
  };
  input.addEventListener("dragenter", dragOver(0));
  input.addEventListener("dragover", dragOver(2));
  input.addEventListener("drop", function (e) {
    e.preventDefault();  // the field inserts the text, never the browser
    const text = hasText(e) ? e.dataTransfer.getData("text/plain") : null;
    if (text === null) return;
    const at = Module.entryboxPositionAt(input, e.clientX);
    Module.fieldDrop.apply(null, [element, text, at].concat(point(e)));
    report();
  });
  input.addEventListener("dragstart", function (e) {
    const start = input.selectionStart;
    const text = Module.fieldDragStart(element, start, input.selectionEnd - start);
    report();
    if (text === null || !e.dataTransfer) {
      e.preventDefault();
      return;
    }
    e.dataTransfer.setData("text/plain", text);
    e.dataTransfer.effectAllowed = "copy";
  });
  input.addEventListener("dragend", function (e) {
    const copied = e.dataTransfer && e.dataTransfer.dropEffect === "copy";
    Module.fieldDragEnd(element, copied ? 1 : 0);
    report();
  });
  if (button) {
    button.addEventListener("mousedown", function (e) {
      e.preventDefault();  // the field keeps the focus
    });
    button.addEventListener("click", function () {
      Module.buttonClick(element);
      report();
    });
  }
  return element;
};

/// Forgets a registered element (its control is gone).
Module.entryboxDetach = function (element) {
  Module.entryboxDom[element] = null;
};

// Measures the input's text as it is drawn: the offset of each caret position from the
// left of the text, in CSS pixels, and where the text starts in the page.
const entryboxLayout = function (input) {
  const style = getComputedStyle(input);
  const canvas = Module.entryboxCanvas || (Module.entryboxCanvas = document.createElement("canvas"));
  const context = canvas.getContext("2d");
  context.font = style.fontStyle + " " + style.fontWeight + " " + style.fontSize + " " + style.fontFamily;
  const text = input.value;
  const offsets = [];
  for (let i = 0; i <= text.length; ++i) offsets.push(context.measureText(text.slice(0, i)).width);
  const r = input.getBoundingClientRect();
  const px = function (name) { return parseFloat(style[name]) || 0; };
  const left = r.left + px("borderLeftWidth") + px("paddingLeft");
  const inner = r.width - px("borderLeftWidth") - px("paddingLeft") - px("paddingRight") -
                px("borderRightWidth");
  const free = Math.max(0, inner - offsets[text.length]);
  const align = style.textAlign;
  const shift = align === "right" || align === "end" ? free : align === "center" ? free / 2 : 0;
  return { offsets: offsets, origin: left + shift - input.scrollLeft, middle: r.top + r.height / 2 };
};

/// The caret position nearest to the page's x coordinate `clientX` in the input.
Module.entryboxPositionAt = function (input, clientX) {
  const layout = entryboxLayout(input);
  const x = clientX - layout.origin;
  let best = 0;
  for (let i = 1; i < layout.offsets.length; ++i) {
    if (Math.abs(layout.offsets[i] - x) < Math.abs(layout.offsets[best] - x)) best = i;
  }
  return best;
};

/// The page's point of the caret position `position` in the input: [clientX, clientY].
Module.entryboxPointOf = function (input, position) {
  const layout = entryboxLayout(input);
  const i = Math.max(0, Math.min(position, layout.offsets.length - 1));
  return [layout.origin + layout.offsets[i], layout.middle];
};

// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the mirror (accessible_mirror.h): for each control the windows draw on the
// canvas, an element of the page in the same place, which screen readers read and touch
// exploration finds. They are invisible and let the mouse through to the canvas. What a screen
// reader does to them goes back to the program, and so do the keys pressed on them: the window
// handles those as its own, as if the canvas had the focus.
mergeInto(LibraryManager.library, {
  TavendorMirror: function (description, containerId, screenId) {
    const mirror = JSON.parse(UTF8ToString(description));
    const container = document.getElementById(UTF8ToString(containerId));
    const screen = document.getElementById(UTF8ToString(screenId));
    if (!container || !screen)
      return;
    // Which element shows which of the program's interfaces, by its id.
    if (!container.tavendorElements)
      container.tavendorElements = new Map();
    const elements = container.tavendorElements;
    // As AccessibleMirror::Action counts them.
    const Action = { focus: 0, press: 1, setValue: 2 };
    const act = (id, action, value) => _TavendorMirrorAct(id, action, value || 0);
    // Keys the elements would act on themselves, or the browser (Tab, which would take the focus
    // off the page when a box holds a single button); the window acts on them instead.
    const own = ["Enter", " ", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp",
                 "PageDown", "Home", "End", "Tab"];
    const forward = (event) => {
      const copy = new KeyboardEvent(event.type, event);
      screen.dispatchEvent(copy);
      // A box keeps the focus until it closes, as on the desktop.
      const kept = event.key === "Tab" && event.target.closest("[aria-modal=true]");
      if (copy.defaultPrevented || own.includes(event.key) || kept)
        event.preventDefault();
    };
    // Qt makes the canvas focusable, for the keys: out of the tab order, and where a click gave
    // it the focus, the focus goes on to the element of the window's focused control, which
    // passes the keys on, so that a screen reader meets no canvas.
    if (!container.tavendorCanvasSeen) {
      container.tavendorCanvasSeen = true;
      screen.tabIndex = -1;
      screen.addEventListener("focus", () => {
        const focused = elements.get(container.tavendorFocus);
        if (focused)
          focused.focus({ preventScroll: true });
      });
    }
    container.tavendorFocus = mirror.focus;

    const make = (id, role) => {
      let element;
      if (role === "button") {
        element = document.createElement("button");
        element.type = "button";
        element.addEventListener("click", () => act(id, Action.press));
      } else if (role === "slider") {
        element = document.createElement("input");
        element.type = "range";
        element.addEventListener("input", () => act(id, Action.setValue, element.valueAsNumber));
      } else {
        element = document.createElement("div");
        if (role === "image")
          element.setAttribute("role", "img");
        // A message box is a dialog to the page: as an alert dialog Chromium also tells it as
        // an alert, and screen readers say it twice more beside the focus coming into it.
        else if (role !== "text")
          element.setAttribute("role", { window: "region", alertdialog: "dialog" }[role] || role);
      }
      element.id = "mirror-" + id;
      element.tavendorRole = role;
      element.style.position = "absolute";
      if (role === "button" || role === "slider") {
        element.addEventListener("focus", () => act(id, Action.focus));
        element.addEventListener("keydown", forward);
        element.addEventListener("keyup", forward);
        // A description that came while the element had the focus, told from the next time.
        element.addEventListener("blur", () => describe(element, element.tavendorDescription));
      }
      return element;
    };
    const place = (element, rect, origin) => {
      element.style.left = rect[0] - origin[0] + "px";
      element.style.top = rect[1] - origin[1] + "px";
      element.style.width = rect[2] + "px";
      element.style.height = rect[3] + "px";
    };
    const set = (element, attribute, value) => {
      if (value === undefined || value === "" || value === false)
        element.removeAttribute(attribute);
      else if (element.getAttribute(attribute) !== String(value))
        element.setAttribute(attribute, value);
    };
    // The element for the id, made anew if its role changed; put at index in parent, where it
    // is moved only if it is elsewhere, which would take the focus from it.
    const seen = new Set();
    const update = (parent, index, id, role) => {
      let element = elements.get(id);
      if (!element || element.tavendorRole !== role) {
        if (element)
          element.remove();
        element = make(id, role);
        elements.set(id, element);
      }
      // The element with the focus stays, and the others move around it: a screen reader
      // would read a moved one anew.
      if (element.parentNode === parent && element.contains(document.activeElement)) {
        while (parent.children[index] && parent.children[index] !== element)
          parent.appendChild(parent.children[index]);
      } else if (parent.children[index] !== element) {
        parent.insertBefore(element, parent.children[index] || null);
      }
      seen.add(id);
      return element;
    };

    // Descriptions as hidden texts that the elements point to, which every engine reads
    // (WebKit reads no aria-description), after the windows' elements.
    if (!container.tavendorNotes) {
      container.tavendorNotes = document.createElement("div");
      container.tavendorNotes.hidden = true;
      container.appendChild(container.tavendorNotes);
    }
    // A focused control's new description is not told at once: the live region says what a
    // run came to, and the control's description only repeats it for a later visit.
    const describe = (element, text) => {
      element.tavendorDescription = text;
      if (element === document.activeElement && element.tavendorDescribed !== undefined &&
          element.tavendorDescribed !== text)
        return;
      element.tavendorDescribed = text;
      const id = element.id + "-description";
      let note = document.getElementById(id);
      if (!text) {
        if (note)
          note.remove();
        set(element, "aria-describedby", undefined);
        return;
      }
      if (!note) {
        note = document.createElement("div");
        note.id = id;
        container.tavendorNotes.appendChild(note);
      }
      if (note.textContent !== text)
        note.textContent = text;
      set(element, "aria-describedby", id);
    };

    const modal = mirror.windows.some((window) => window.modal);
    mirror.windows.forEach((window, windowIndex) => {
      const frame = update(container, windowIndex, window.id, window.role);
      place(frame, window.rect, [0, 0]);
      set(frame, "aria-label", window.name);
      set(frame, "aria-modal", window.modal && "true");
      let describedBy;
      window.nodes.forEach((node, index) => {
        const element = update(frame, index, node.id, node.role);
        place(element, node.rect, window.rect);
        // Texts and buttons say their name; the others are named.
        if (node.role === "text" || node.role === "button") {
          if (element.textContent !== node.name)
            element.textContent = node.name;
        } else {
          set(element, "aria-label", node.name);
        }
        if (node.role === "text" && window.description && node.name === window.description)
          describedBy = element.id;
        describe(element, node.description);
        if (node.role === "button" || node.role === "slider")
          element.disabled = node.disabled;
        if (node.role === "slider") {
          element.min = node.min;
          element.max = node.max;
          element.step = node.step;
          element.value = node.value;
          set(element, "aria-valuetext", node.valueText);
        }
      });
      set(frame, "aria-describedby", describedBy);
    });
    elements.forEach((element, id) => {
      if (!seen.has(id)) {
        describe(element, "");
        element.remove();
        elements.delete(id);
      }
    });

    // The focus follows the window's, unless something else on the page has it.
    const focused = elements.get(mirror.focus);
    const active = document.activeElement;
    if (focused && focused !== active &&
        (!active || active === document.body || active === screen || container.contains(active)))
      focused.focus({ preventScroll: true });
    // Windows behind a modal one take no focus and are not read, as on the desktop; only once
    // the focus is in the modal one, and the browser has told screen readers so: Firefox drops
    // the focused element with its window, and the box's announcement with it.
    // Orca in Firefox said the box where the window behind changed half a second after the
    // focus came into it, and not where it changed two frames after.
    const settleAfter = 500;
    const settle = () => {
      const frames = Array.from(container.children).filter((frame) => frame.tavendorRole);
      const box = frames.find((frame) => frame.getAttribute("aria-modal") === "true");
      const inBox = box && box.contains(document.activeElement);
      frames.forEach((frame) => {
        frame.inert = Boolean(box) && frame !== box && (inBox || frame.inert);
      });
    };
    if (!modal)
      settle();
    else
      setTimeout(settle, settleAfter);
  },
});

// Drives xterm.js in headless Chromium for the real-terminal test: keys go in
// as the browser's own key events, named as xdotool names them; the cursor is
// read back as the page draws it and as xterm.js's options hold it. One
// command a line on standard input, one answer a line. Not a general driver.
//
// usage: node xtermjs_driver.cjs MODULES CHROMIUM PROFILE URL
"use strict";
const path = require("path");
const readline = require("readline");

const [modules, chromium, profile, url] = process.argv.slice(2);
const { chromium: browserType } = require(path.join(modules, "playwright-core"));

const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

// The keypad as Chromium on Linux reports it, with Num Lock on (digits, text)
// and off (the keys printed below the digits, no text).
const keypad = {};
for (let digit = 0; digit <= 9; digit++) {
  keypad[`KP_${digit}`] = { key: `${digit}`, code: `Numpad${digit}`, keyCode: 96 + digit, text: `${digit}` };
}
Object.assign(keypad, {
  KP_Decimal: { key: ".", code: "NumpadDecimal", keyCode: 110, text: "." },
  KP_Insert: { key: "Insert", code: "Numpad0", keyCode: 45 },
  KP_End: { key: "End", code: "Numpad1", keyCode: 35 },
  KP_Down: { key: "ArrowDown", code: "Numpad2", keyCode: 40 },
  KP_Next: { key: "PageDown", code: "Numpad3", keyCode: 34 },
  KP_Left: { key: "ArrowLeft", code: "Numpad4", keyCode: 37 },
  KP_Begin: { key: "Clear", code: "Numpad5", keyCode: 12 },
  KP_Right: { key: "ArrowRight", code: "Numpad6", keyCode: 39 },
  KP_Home: { key: "Home", code: "Numpad7", keyCode: 36 },
  KP_Up: { key: "ArrowUp", code: "Numpad8", keyCode: 38 },
  KP_Prior: { key: "PageUp", code: "Numpad9", keyCode: 33 },
  KP_Delete: { key: "Delete", code: "NumpadDecimal", keyCode: 46 },
  KP_Enter: { key: "Enter", code: "NumpadEnter", keyCode: 13, text: "\r" },
  KP_Add: { key: "+", code: "NumpadAdd", keyCode: 107, text: "+" },
  KP_Subtract: { key: "-", code: "NumpadSubtract", keyCode: 109, text: "-" },
  KP_Multiply: { key: "*", code: "NumpadMultiply", keyCode: 106, text: "*" },
  KP_Divide: { key: "/", code: "NumpadDivide", keyCode: 111, text: "/" },
});

const keyNames = {
  BackSpace: "Backspace", Return: "Enter", Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp",
  Down: "ArrowDown", Prior: "PageUp", Next: "PageDown", space: "Space", period: "Period",
};
const modifierNames = { ctrl: "Control", alt: "Alt", shift: "Shift" };

// xdotool's "ctrl+Left" as Playwright's "Control+ArrowLeft".
function playwrightKey(name) {
  const parts = name.split("+");
  const key = parts.pop();
  return [...parts.map(m => modifierNames[m] || m), keyNames[key] || key].join("+");
}

const sleep = ms => new Promise(done => setTimeout(done, ms));

async function press(page, devtools, name) {
  const pad = keypad[name];
  if (!pad) {
    await page.keyboard.press(playwrightKey(name));
    return;
  }
  const event = { key: pad.key, code: pad.code, windowsVirtualKeyCode: pad.keyCode,
    nativeVirtualKeyCode: pad.keyCode, location: 3 };
  await devtools.send("Input.dispatchKeyEvent",
    pad.text ? { type: "keyDown", text: pad.text, unmodifiedText: pad.text, ...event } : { type: "rawKeyDown", ...event });
  await devtools.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
}

// The cursor as drawn: its shape and blink from the classes of the cursor
// cell, or "hidden" where no cell has the cursor.
function drawnCursor() {
  const cell = document.querySelector(".xterm-rows .xterm-cursor");
  if (!cell) return "hidden";
  const classes = cell.classList;
  const shape = ["bar", "underline", "block", "outline"].find(s => classes.contains(`xterm-cursor-${s}`)) || "none";
  return `${shape} ${classes.contains("xterm-cursor-blink") ? "blinking" : "steady"}`;
}

async function main() {
  const context = await browserType.launchPersistentContext(profile, {
    executablePath: chromium,
    headless: true,
    args: flags,
    // Chromium runs sandboxed, as for any user, but as root it cannot.
    chromiumSandbox: process.getuid() !== 0,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    await page.waitForFunction(() => window.term !== undefined);
    await page.locator(".xterm-helper-textarea").focus();
    const devtools = await context.newCDPSession(page);
    const lines = readline.createInterface({ input: process.stdin });
    for await (const line of lines) {
      const [command, ...words] = line.split(" ");
      let answer = "ok";
      try {
        if (command === "key") {
          for (const name of words) {
            await press(page, devtools, name);
            await sleep(40);
          }
        } else if (command === "type") {
          await page.keyboard.type(words.join(" "), { delay: 40 });
        } else if (command === "cursor") {
          // The page may still be writing the last bytes of the pty, and
          // draws them at its next frame.
          await sleep(300);
          answer = await page.evaluate(drawnCursor);
        } else if (command === "options") {
          answer = await page.evaluate(() => `${term.options.cursorStyle} ${term.options.cursorBlink ? "blinking" : "steady"}`);
        } else {
          answer = `error: unknown command ${command}`;
        }
      } catch (error) {
        answer = `error: ${String(error.message).split("\n")[0]}`;
      }
      process.stdout.write(answer + "\n");
    }
  } finally {
    await context.close();
  }
}

main().catch(error => {
  process.stdout.write(`error: ${String(error.message).split("\n")[0]}\n`);
  process.exit(1);
});

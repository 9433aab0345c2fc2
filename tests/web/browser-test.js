// The browser test: headless Chromium (SwiftShader's WebGL2) plays the game's page.
//   node browser-test.js URL HEADLESS_DUMPS.json DESKTOP_DUMPS.json SHOTS_DIR
// 1. The page runs tests/web/level.txt from its query string (?seed=3&skip-tutorial&script=...):
//    the driver's commands through the page's real input routing, screenshots written by the
//    game into its file system and pulled out here, dump lines read from the console. Its dump
//    lines must equal the desktop build's for the same seed and script (DESKTOP_DUMPS.json,
//    drawn off-screen) and the headless build's (HEADLESS_DUMPS.json) but for the sounds: which
//    variant of a sound plays comes from the cosmetic stream, which drawn frames draw from and
//    headless ones do not. It must end with code 0.
// 2. The page is reloaded without a script: the save written back to IndexedDB is read again
//    (the level the script reached is the level shown), the first frame's time and the frames a
//    second are measured.
// 3. A second tab on the same save says the game is open elsewhere and does not start.
// 4. The browser is closed and started again on the same profile: the save is still there.
// Prints "web: ..." lines with the figures and ends with "N passed, N failed".
"use strict";
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [url, headlessDumpsPath, desktopDumpsPath, shotsDir] = process.argv.slice(2);
const scriptText = fs.readFileSync(path.join(__dirname, "level.txt"), "utf8");
const headlessDumps = JSON.parse(fs.readFileSync(headlessDumpsPath, "utf8"));
const desktopDumps = JSON.parse(fs.readFileSync(desktopDumpsPath, "utf8"));

let passed = 0, failed = 0;
function Check(pWhat, pOk, pDetail) {
  if (pOk) {
    passed++;
    console.log("ok: " + pWhat);
  } else {
    failed++;
    console.log("FAILED: " + pWhat + (pDetail ? "\n  " + pDetail : ""));
  }
}

// The second the save was first made comes from the wall clock, the one value of a dump that
// two runs of the same script and seed need not share.
const kWallClockKeys = new Set(["registerTimestamp"]);

// The first place where two JSON values differ, as a path.
function FirstDifference(a, b, where, pSkip) {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return where + ": " + JSON.stringify(a) + " against " + JSON.stringify(b);
  if (a && typeof a === "object") {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      if (kWallClockKeys.has(k) || (pSkip && pSkip.has(k))) continue;
      const d = FirstDifference(a[k], b[k], where + "." + k, pSkip);
      if (d) return d;
    }
    return null;
  }
  return a === b ? null : where + ": " + JSON.stringify(a) + " against " + JSON.stringify(b);
}

function Sleep(pMs) { return new Promise(r => setTimeout(r, pMs)); }

// Polls pCondition in the page once a second (short calls: a long wait inside the page would
// outlast the browser connection's own time limit); false when pSeconds pass first.
async function WaitFor(pPage, pCondition, pSeconds) {
  const start = Date.now();
  let said = start;
  while (Date.now() < start + pSeconds * 1000) {
    if (await pPage.evaluate(pCondition)) return true;
    await Sleep(1000);
    if (Date.now() - said > 30000) {
      said = Date.now();
      const frames = await pPage.evaluate(() => window.Module ? Module.mfFrames : 0);
      console.log("web: waiting, " + Math.round((said - start) / 1000) + " s, " + frames + " frames");
    }
  }
  return false;
}

async function OpenPage(pBrowser, pUrl, pLines) {
  const page = await pBrowser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  page.on("console", m => pLines.push(m.text()));
  page.on("pageerror", e => pLines.push("pageerror: " + String(e)));
  await page.goto(pUrl);
  return page;
}

// One profile folder for every launch, so a restarted browser finds the page's IndexedDB.
const profile = fs.mkdtempSync(path.join(require("os").tmpdir(), "mf-browser-test-"));
function Launch() {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--window-size=540,960", "--autoplay-policy=no-user-gesture-required"],
  });
}

// The first dump line a page prints for a short script, or null.
async function DumpAfterStart(pBrowser, pLines) {
  const page = await OpenPage(pBrowser, url + "?lang=en&script=" +
                              encodeURIComponent("wait 0.5\ndump\nwait 30\n"), pLines);
  for (let i = 0; i < 120 && !pLines.some(l => l.startsWith("{")); i++) await Sleep(1000);
  const line = pLines.find(l => l.startsWith("{"));
  return { page: page, dump: line ? JSON.parse(line) : null };
}

async function Main() {
  let browser = await Launch();
  try {
    // --- 1. the scripted level ---
    const lines = [];
    const query = "?seed=3&lang=en&skip-tutorial&script=" + encodeURIComponent(scriptText);
    const started = Date.now();
    const page = await OpenPage(browser, url + query, lines);
    Check("the page draws its first frame",
          await WaitFor(page, () => window.Module && Module.mfFrames > 0, 120));
    const firstFrameMs = await page.evaluate(() => Module.mfFirstFrameMs);
    console.log("web: first frame " + Math.round(firstFrameMs) + " ms after the page started loading");
    await Sleep(2000);
    const midShot = path.join(shotsDir, "web-page.png");
    await page.screenshot({ path: midShot });
    await WaitFor(page, () => Module.mfExitCode !== undefined, 900);
    const exitCode = await page.evaluate(() => Module.mfExitCode);
    const frames = await page.evaluate(() => Module.mfFrames);
    const seconds = (Date.now() - started) / 1000;
    console.log("web: the scripted level ran " + frames + " frames in " + seconds.toFixed(1) + " s");
    Check("the scripted level ends with code 0", exitCode === 0,
          "code " + exitCode + "; the page said:\n  " + lines.slice(-15).join("\n  "));
    const dumps = lines.filter(l => l.startsWith("{")).map(l => JSON.parse(l));
    Check("the page printed the script's " + headlessDumps.length + " dump lines",
          dumps.length === headlessDumps.length, dumps.length + " dump lines");
    const Compare = (pOther, pSkip) => {
      if (dumps.length !== pOther.length) return dumps.length + " dump lines against " + pOther.length;
      for (let i = 0; i < dumps.length; i++) {
        const d = FirstDifference(dumps[i], pOther[i], "dump " + (i + 1), pSkip);
        if (d) return d;
      }
      return null;
    };
    let difference = Compare(desktopDumps, null);
    Check("the page's dumps equal the desktop build's for the same seed", !difference, difference);
    difference = Compare(headlessDumps, new Set(["sounds"]));
    Check("the page's dumps equal the headless build's for the same seed (the sounds aside)",
          !difference, difference);
    const last = dumps[dumps.length - 1] || {};
    Check("the level was won and the next one is on the board", last.level === 2,
          "level " + last.level);

    for (const name of ["board", "battle", "result"]) {
      const data = await page.evaluate(n => {
        try { return Array.from(FS.readFile("/shots/" + n + ".png")); } catch (e) { return null; }
      }, name);
      Check("the game wrote the screenshot " + name + ".png", data && data.length > 1000,
            data ? data.length + " bytes" : "missing");
      if (data) fs.writeFileSync(path.join(shotsDir, "web-" + name + ".png"), Buffer.from(data));
    }
    const saves = await page.evaluate(() => Module.mfSavesWritten());
    Check("every save reached IndexedDB", saves.errors === 0 && saves.syncs > 0,
          JSON.stringify(saves));
    await page.close();

    // --- 2. reload: the save survives ---
    const lines2 = [];
    const again = await OpenPage(browser, url + "?lang=en&script=" +
                                 encodeURIComponent("wait 0.5\ndump\nwait 30\n"), lines2);
    Check("the reloaded page runs",
          await WaitFor(again, () => window.Module && Module.mfFrames > 40, 120),
          "the page said:\n  " + lines2.slice(-10).join("\n  "));
    // The console's lines reach us a moment after the page printed them.
    for (let i = 0; i < 60 && !lines2.some(l => l.startsWith("{")); i++) await Sleep(1000);
    const reloaded = lines2.filter(l => l.startsWith("{")).map(l => JSON.parse(l));
    Check("after a reload the save is read back: the level is the one the script reached",
          reloaded.length > 0 && reloaded[0].level === last.level && reloaded[0].coins === last.coins,
          reloaded.length ? "level " + reloaded[0].level + ", coins " + reloaded[0].coins +
          " against level " + last.level + ", coins " + last.coins :
          "no dump line; the page said:\n  " + lines2.slice(-10).join("\n  "));
    const f0 = await again.evaluate(() => Module.mfFrames);
    await Sleep(5000);
    const f1 = await again.evaluate(() => Module.mfFrames);
    console.log("web: " + ((f1 - f0) / 5).toFixed(1) + " frames a second under SwiftShader (540x960)");

    // --- 3. a second tab on the same save ---
    const lines3 = [];
    const second = await OpenPage(browser, url + "?lang=en", lines3);
    await WaitFor(second, () => {
      const m = document.getElementById("message");
      return m && m.style.display === "block";
    }, 30);
    const message = await second.evaluate(() => document.getElementById("message").textContent);
    const secondStarted = await second.evaluate(() => typeof FS !== "undefined");
    Check("a second tab says the game is open elsewhere and does not start",
          /open in another tab/.test(message) && !secondStarted, JSON.stringify(message));
    await second.close();
    await again.close();

    // --- 4. a browser restart: the save is still there ---
    await browser.close();
    browser = await Launch();
    const lines4 = [];
    const restarted = await DumpAfterStart(browser, lines4);
    Check("after a browser restart the save is read back",
          restarted.dump && restarted.dump.level === last.level && restarted.dump.coins === last.coins,
          restarted.dump ? "level " + restarted.dump.level + ", coins " + restarted.dump.coins :
          "no dump line; the page said:\n  " + lines4.slice(-10).join("\n  "));
    await restarted.page.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(passed + " passed, " + failed + " failed");
  process.exit(failed === 0 ? 0 : 1);
}

Main().catch(e => {
  console.log("FAILED: " + (e && e.stack ? e.stack : e));
  console.log(passed + " passed, " + (failed + 1) + " failed");
  process.exit(1);
});

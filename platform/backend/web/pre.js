// The page's side of the browser build, run before the game starts (emcc --pre-js):
// - the query string becomes the game's command line: ?seed=3&lang=ja&skip-tutorial&script=...
//   (a value for an option that takes one, a bare key for a switch; "script" is the script's
//   own text, its lines separated by encoded newlines (%0A), or the path of a file in the
//   page's file system when it starts with "/");
// - the data directory /data lives on the page's IndexedDB: read back before the game starts,
//   and written back after each save the game makes (one copy in flight at a time; a save made
//   while one runs asks for one more copy when it ends);
// - the game's content and font paths inside the preloaded data file;
// - what tests read: the game's printed lines on the console, the first frame's time, the
//   frame count, and whether the saves are all written back.
var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  "use strict";
  var kDataDir = "/data";
  var kScriptPath = "/tmp/page-script.txt";

  // Options the game reads, and whether each takes a value (app/Options.cpp).
  var kTakesValue = {
    "seed": true, "lang": true, "frames": true, "script": true, "screenshot": true,
    "autoplay": true, "data-dir": true,
    "skip-tutorial": false, "keep-data": false, "headless": false, "version": false,
    "help": false
  };

  var scriptText = null;

  function ArgumentsFromQuery(pSearch) {
    var args = [];
    var params = new URLSearchParams(pSearch);
    var hasDataDir = false;
    params.forEach(function (value, key) {
      if (!(key in kTakesValue)) {
        // Passed on, so the game names what it does not know instead of the page ignoring it.
        args.push("--" + key);
        if (value !== "") args.push(value);
        return;
      }
      if (key === "data-dir") hasDataDir = true;
      if (key === "script" && value !== "" && value[0] !== "/") {
        scriptText = value + "\n";
        args.push("--script", kScriptPath);
        return;
      }
      args.push("--" + key);
      if (kTakesValue[key]) args.push(value);
    });
    if (!hasDataDir) args.push("--data-dir", kDataDir);
    return args;
  }

  if (typeof location !== "undefined") Module["arguments"] = ArgumentsFromQuery(location.search);

  // --- the saves on IndexedDB ---
  var syncing = false, syncAgain = false, syncsDone = 0, syncErrors = 0;
  var idleWaiters = [];
  function SyncDone(pError) {
    syncing = false;
    syncsDone++;
    if (pError) {
      syncErrors++;
      console.error("web: saving to IndexedDB failed: " + pError);
    }
    if (syncAgain) {
      syncAgain = false;
      StartSync();
      return;
    }
    var waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach(function (w) { w(); });
  }
  function StartSync() {
    syncing = true;
    FS.syncfs(false, SyncDone);
  }
  // Called by the game after each atomic write (platform/storage/AtomicFile.cpp).
  Module["mfDataWritten"] = function () {
    if (syncing) {
      syncAgain = true;
      return;
    }
    StartSync();
  };
  // For tests: resolves once every save made so far is in IndexedDB.
  Module["mfSavesWritten"] = function () {
    return new Promise(function (resolve) {
      if (!syncing && !syncAgain) resolve({ syncs: syncsDone, errors: syncErrors });
      else idleWaiters.push(function () { resolve({ syncs: syncsDone, errors: syncErrors }); });
    });
  };

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    ENV["MF_CONTENT_DIR"] = "/content";
    ENV["MF_FONT"] = "/fonts/game-font.ttf";
    // Where a page's script writes its screenshots (the browser test reads them back).
    FS.mkdir("/shots");
    if (scriptText !== null) {
      try { FS.mkdir("/tmp"); } catch (e) { /* already there */ }
      FS.writeFile(kScriptPath, scriptText);
    }
    FS.mkdir(kDataDir);
    FS.mount(IDBFS, {}, kDataDir);
    addRunDependency("mf-saves");
    FS.syncfs(true, function (pError) {
      if (pError) console.error("web: reading the saves from IndexedDB failed: " + pError);
      removeRunDependency("mf-saves");
    });
  });

  // --- what the page and the tests watch ---
  Module["mfFrames"] = 0;
  Module["mfFirstFrameMs"] = null;
  // Called by the game at the end of each frame (platform/backend/web/WebPage.cpp).
  Module["mfFrameDone"] = function () {
    if (Module["mfFrames"] === 0) {
      Module["mfFirstFrameMs"] = performance.now();
      if (Module["mfOnFirstFrame"]) Module["mfOnFirstFrame"]();
    }
    Module["mfFrames"]++;
  };
  Module["print"] = Module["print"] || function (pLine) { console.log(pLine); };
  Module["printErr"] = Module["printErr"] || function (pLine) { console.warn(pLine); };
})();

// The unit tests under Node (the web preset): the test's environment reaches the program, as a
// native test binary's does (GoogleTest's shard and filter variables, MF_TEST_TMP, MF_FONT).
var Module = typeof Module !== "undefined" ? Module : {};
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  for (var key in process.env) ENV[key] = process.env[key];
});

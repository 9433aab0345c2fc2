#pragma once
// What this build of the app is. The definitions are generated in the build tree
// (scripts/build-info) and change only with the git commit, so a build with no change compiles
// nothing; nothing else is compiled with them.

namespace app {

// The version and the git commit, "0.1.0-1448752abc12": a new commit is a new build, and the
// records' one-off "per build" hooks key on it. Outside a git checkout: "0.1.0-nogit-" and the
// stamp's digits, one build per fresh build tree.
const char* BuildId();
// When this commit was first built in this build tree (UTC, "2026-12-23T13:05:38Z"). Only the
// version output shows it.
const char* BuildStamp();

}  // namespace app

#pragma once
// Where a screenshot may go, for the script's screenshot command and the command line's
// --screenshot alike: into a folder that exists, which nothing makes for it.
#include <string>

namespace app {

// "" when pPath names a file in a folder that exists (the working directory for a bare name),
// else why not (the folder missing or not a folder, no file name, the path a folder). The file
// itself is written, or replaced, when the picture is taken.
std::string ScreenshotPathProblem(const std::string& pPath);

}  // namespace app

#pragma once

#include <memory>

#include "minihost/watched_file.h"

namespace lexiprobe::minihost {

// The file behind the stream the host handed out last, so that the host can
// tell which file a script instance's LP_openDict reached and watch it.
struct OpenedFiles {
  std::weak_ptr<WatchedFile> last;
};

}  // namespace lexiprobe::minihost

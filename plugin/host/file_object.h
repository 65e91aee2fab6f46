#pragma once

#include <cstdint>

#include "plugin/host/dict_stream.h"
#include "plugin/host/interface_base.h"

namespace lexiprobe {

// A host file named by a path; it hands out streams that outlive it.
class FileObject : public InterfaceBase {
 public:
  virtual Result LP_CALL SetFilePath(const char* path, std::int32_t flags) = 0;
  // 0 when the file exists.
  virtual Result LP_CALL CheckFileExists() = 0;
  virtual Result LP_CALL GetFileStream(std::int32_t mode, DictStream** stream) = 0;
};

}  // namespace lexiprobe

/*
 * Supplies the literal behind kMessageTable; its four `*` lines must stay in the order of the
 * Selector values.
 */
#include "plugin/script/message_table.h"

namespace lexiprobe {

const char kMessageTable[] =
    "xtra lexiProbe\n"
    "-- lexiProbe: check words against a binary word-list dictionary\n"
    "* LP_openDict string dictFilePath\n"
    "* LP_closeDict\n"
    "* LP_lexiProbe string input\n"
    "* LP_GetErrorString integer code\n";

}  // namespace lexiprobe

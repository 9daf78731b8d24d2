// How a web request ended, as the game sees it.
#pragma once

namespace pr {

enum class WebResult {
    InProgress,
    Success,
    // No answer: refused, unreachable, timed out, aborted, a refused scheme or redirect, a body over the cap.
    ConnectionError,
    // An answer with an HTTP error status (400 and up).
    ProtocolError,
};

}  // namespace pr

// Decodes the pictures image requests brought with the browser's own decoder, off the main thread: createImageBitmap
// on the bytes, then drawn on a canvas and read back as RGBA, in a worker where the browser has one. The browser
// reaches a picture by its number, so an answer for one this decoder has forgotten (or for a decoder that is gone)
// finds nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/shared/DecodedImage.h"

namespace pr {

class WebRequest;

class BrowserImageDecoder {
public:
    // A picture the browser has finished with: decoded into IMAGE, or ERROR saying why not.
    struct Settled {
        std::shared_ptr<WebRequest> request;
        long status = 0;
        std::shared_ptr<DecodedImage> image;
        std::string error;
    };

    BrowserImageDecoder() = default;
    // Forgets every picture under way: the browser's answers for them find nothing.
    ~BrowserImageDecoder();
    BrowserImageDecoder(const BrowserImageDecoder&) = delete;
    BrowserImageDecoder& operator=(const BrowserImageDecoder&) = delete;

    // Main thread: the answer with STATUS to REQUEST, BYTES, whose header gave WIDTH x HEIGHT, goes to the browser.
    void decode(std::shared_ptr<WebRequest> request, long status, const std::string& bytes, int width, int height);
    // Main thread: the pictures settled since the last call, in the order they settled.
    std::vector<Settled> takeSettled();
    // Pictures with the browser, settled or not, until taken.
    std::size_t busy() const;

    // For the browser's answers: the pixels of picture ID, decoded at WIDTH x HEIGHT, are to be written to the
    // returned place (null: nobody waits for it any more, or its size is not the header's).
    static std::uint8_t* pixelsFor(std::uint32_t id, int width, int height);
    // Picture ID's pixels are written.
    static void decoded(std::uint32_t id);
    // The browser could not decode picture ID; WHY says how far it got.
    static void failed(std::uint32_t id, int why);

private:
    void settle(std::uint32_t id, std::string error);

    std::vector<std::uint32_t> jobs_;
    std::vector<Settled> settled_;
};

}  // namespace pr

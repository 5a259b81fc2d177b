/*
 * Builds whole HTTP/1.1 requests as strings, head and body together. The two stores write command
 * lines, escape them into a form and frame it as a POST, while the two GETs carry no body and end
 * at the blank line.
 */
#include "flood/requests.h"

#include <fmt/format.h>

namespace gorvex::flood {
namespace {

// The game sends its lines as the form field "request"; "," and ":" are escaped there, as it escapes them.
std::string FormOf(const std::string& lines) {
    std::string form = "os=1&request=";
    for (const char letter : lines) {
        switch (letter) {
            case '\n': form += "%0A"; break;
            case ',': form += "%2C"; break;
            case ':': form += "%3A"; break;
            case '@': form += "%40"; break;
            default: form += letter;
        }
    }
    return form;
}

std::string PostOf(const std::string& lines, bool isLast) {
    // Escaped first, because Content-Length must count the bytes as sent: one line break becomes
    // the three bytes of %0A.
    const std::string body = FormOf(lines);
    return fmt::format(
        "POST /gorvex.php HTTP/1.1\r\nHost: 127.0.0.1\r\n{}Content-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        isLast ? "Connection: close\r\n" : "", body.size(), body);
}

}  // namespace

std::string PictureStore(uint64_t serial) {
    constexpr int PICTURES = 3200;
    std::string ids;
    // Fourteen bytes hold a comma and an id whose serial has four digits, such as
    // ",p1234x00007:1"; a longer serial just makes the string grow.
    ids.reserve(PICTURES * 14);
    for (int i = 0; i < PICTURES; ++i) {
        if (i > 0) ids += ',';
        ids += fmt::format("p{}x{:05d}:1", serial, i);
    }
    return PostOf(fmt::format("@APPVER,3.1.0\n@USERID,pictures{:09d}\n@COLLECTION,{}\n{}\n@EOF", serial, PICTURES, ids),
                  false);
}

std::string SmallStore(const std::string& player, bool isLast) {
    return PostOf(fmt::format("@APPVER,3.1.0\n@USERID,{}\n@GAMEDATA,1\nWIN_CNT,2\n@EOF", player), isLast);
}

std::string TimeRequest(bool isLast) {
    return fmt::format("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n{}\r\n", isLast ? "Connection: close\r\n" : "");
}

std::string BundleRequest(const std::string& bundle) {
    return fmt::format("GET /AssetBundles/v300/{}_android.zip HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", bundle);
}

}  // namespace gorvex::flood

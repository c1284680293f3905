// httpAnswer.h - HttpAnswer: the status line and headers of a web server's answer, judged
// before its body's lines are handed on.
#ifndef VIREO_BROWSER_HTTPANSWER_H
#define VIREO_BROWSER_HTTPANSWER_H

#include "browser/fetch.h"

#include <cstddef>
#include <string>

// Takes the lines of an answer in order. An answer that opens with a status line
// ("HTTP/1.0 200 OK") has its headers passed over and only its body handed to the sink; one
// that does not is a file served as it is, every line of it body.
class HttpAnswer {
public:
    explicit HttpAnswer(const LineSink &body) : mBody(body) {}
    // As a LineSink: false when no more lines are wanted, either by the body's sink or
    // because the headers of an answer that is not a page have ended.
    bool line(const char *text, size_t length);
    // False, with *reason such as "404 Not Found" or "301 Moved Permanently, now at
    // <place>", when the status said the page is not there; true otherwise (a 2xx status,
    // no status line at all, nothing received).
    bool succeeded(std::string *reason) const;

    // The longest reason or place kept: enough to tell it, not enough to flood the line.
    enum { MaxText = 200 };

private:
    void readStatusLine(const std::string &text);
    void readHeader(const std::string &text);
    bool isPage() const { return mStatus >= 200 && mStatus <= 299; }

    enum Part { Part_First, Part_Headers, Part_Body };
    const LineSink &mBody;
    Part            mPart = Part_First;
    int             mStatus = 0;        // 0: no status line (yet), or none that can be read
    std::string     mStatusText;        // "404 Not Found", as the server put it
    std::string     mLocation;          // where a redirect points; empty: nowhere said
};

#endif // VIREO_BROWSER_HTTPANSWER_H

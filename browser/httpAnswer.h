// httpAnswer.h - HttpAnswer: the status line and headers of a web server's answer, judged
// before its body's lines are handed on.
#ifndef VIREO_BROWSER_HTTPANSWER_H
#define VIREO_BROWSER_HTTPANSWER_H

#include "browser/chunkedBody.h"
#include "browser/fetch.h"
#include "browser/lineCutter.h"

#include <cstddef>
#include <string>

// Takes the bytes of an answer in order. An answer that opens with a status line
// ("HTTP/1.0 200 OK") has its headers passed over and only its body cut into lines for the
// sink: to its Content-Length when it gives one, taken out of its chunks when it is sent in
// chunks. One that does not is a file served as it is, every line of it body.
class HttpAnswer {
public:
    HttpAnswer(const LineSink &body, size_t maxLine);
    // False once no more bytes are wanted: the body's sink has had enough, the body has
    // ended (its length, its last chunk), the headers of an answer that is not a page have
    // ended, or the answer cannot be read.
    bool feed(const char *bytes, size_t length);
    // False, with *reason such as "404 Not Found", "301 Moved Permanently, now at <place>"
    // or why the answer could not be read, when no page came; true otherwise (a 2xx status,
    // no status line at all, nothing received).
    bool succeeded(std::string *reason) const;

    // The longest reason or place kept: enough to tell it, not enough to flood the line.
    enum { MaxText = 200 };

private:
    size_t takeHead(const char *bytes, size_t length);
    bool endHeadLine();
    bool endHead();
    bool takeBody(const char *bytes, size_t length);
    void readStatusLine(const std::string &text);
    void readHeader(const std::string &text);
    bool isPage() const { return mStatus >= 200 && mStatus <= 299; }

    enum Part { Part_First, Part_Headers, Part_Body, Part_Done };
    // How the body's end is known: the connection's end, its length, its last chunk.
    enum Framing { Framing_Close, Framing_Length, Framing_Chunked };
    LineCutter      mLines;
    ChunkedBody     mChunks;
    size_t          mMaxLine;
    Part            mPart = Part_First;
    std::string     mHeadLine;          // the status or header line being read
    bool            mStatusLine = false;
    int             mStatus = -1;       // -1: no status line, or none that can be read
    std::string     mStatusText;        // "404 Not Found", as the server put it
    std::string     mLocation;          // where a redirect points; empty: nowhere said
    std::string     mCoding;            // the Transfer-Encoding, as the server put it
    long long       mLength = -1;       // the Content-Length; -1: none given
    Framing         mFraming = Framing_Close;
    std::string     mFault;             // why the answer cannot be read; empty: it can
};

#endif // VIREO_BROWSER_HTTPANSWER_H

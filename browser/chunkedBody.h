// chunkedBody.h - ChunkedBody: the body of an answer sent in chunks, without the sizes
// that frame it.
#ifndef VIREO_BROWSER_CHUNKEDBODY_H
#define VIREO_BROWSER_CHUNKEDBODY_H

#include <cstddef>
#include <functional>
#include <string>

// An HTTP/1.1 web server may send a page as chunks, each a hexadecimal size line, the data
// and a line end, the last of size 0. Read raw, the size lines would be scanned as the
// page's own and the lines cut at each chunk's edge.
class ChunkedBody {
public:
    // The page's own bytes; false when no more are wanted.
    typedef std::function<bool(const char *bytes, size_t length)> ByteSink;

    explicit ChunkedBody(ByteSink data) : mData(std::move(data)) {}
    // The chunked bytes as they arrive; false once no more are wanted: the last chunk has
    // come, the sink has had enough, or the framing cannot be read (failed() then says so).
    bool feed(const char *bytes, size_t length);
    bool failed() const { return mState == State_Failed; }

    // A size line is a number and perhaps an extension, which says nothing to us.
    enum { MaxSizeLine = 1024, MaxSizeDigits = 15 };

private:
    size_t takeData(const char *bytes, size_t length);
    void endLine();
    bool readSize();

    enum State { State_Size, State_Data, State_DataEnd, State_Done, State_Failed };
    ByteSink    mData;
    State       mState = State_Size;
    std::string mLine;          // the size line, or what follows a chunk's data
    size_t      mLeft = 0;      // bytes of the chunk still to come
};

#endif // VIREO_BROWSER_CHUNKEDBODY_H

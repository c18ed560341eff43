#pragma once

#include <string>
#include <string_view>

typedef struct _xmlBuffer xmlBuffer;
typedef struct _xmlTextWriter xmlTextWriter;

namespace layout {

// Builds one UTF-8 XML document in memory with libxml2's xmlTextWriter, which
// escapes markup characters in text and attributes (line breaks and tabs in
// attributes as character references, so they survive a parser's attribute
// normalisation). Every string passes through ValidXmlText first, so any bytes
// give a well-formed document. Throws std::bad_alloc when libxml2 fails.
class XmlWriter {
public:
    XmlWriter();
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void Doctype(const char* name, const char* publicId, const char* systemId);
    void Start(const char* element);
    // Opens the document's root in `ns`, telling where its schema is.
    void StartRoot(const char* element, const char* ns, const char* schemaLocation);
    void Attribute(const char* name, std::string_view value);
    void Attribute(const char* name, long long value);
    void Text(std::string_view text);
    // Closes the innermost element; `End` writes an empty one as <e/>,
    // `EndWithTag` always as <e></e> (what HTML parsers need for a span).
    void End();
    void EndWithTag();
    // Closes every open element and returns the document.
    std::string Finish();

private:
    void Check(int result);

    xmlBuffer* buffer_ = nullptr;
    xmlTextWriter* writer_ = nullptr;
};

// Start, text and end of one element: <name>text</name>.
void WriteElement(XmlWriter& writer, const char* name, std::string_view text);

} // namespace layout

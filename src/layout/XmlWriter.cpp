/*
 * Wraps a libxml2 text writer that builds one XML document in a memory buffer. The constructor
 * opens the document with two-space indentation. Callers then nest Start with End or EndWithTag,
 * write an element's attributes before its content, and call Finish to get the text. Every string
 * passes through ValidXmlText before libxml2 sees it, and every failed libxml2 call becomes
 * std::bad_alloc through Check.
 */
#include "layout/XmlWriter.h"

#include "layout/XmlText.h"

#include <libxml/parser.h>
#include <libxml/xmlwriter.h>

#include <mutex>
#include <new>

namespace layout {

namespace {

const xmlChar* Chars(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

const xmlChar* Chars(const std::string& text)
{
    return Chars(text.c_str());
}

// libxml2 must be initialised once before threads use it.
void InitialiseLibxml()
{
    // std::call_once makes whichever XmlWriter is built first, on any thread, run xmlInitParser
    // exactly once.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

XmlWriter::XmlWriter()
{
    InitialiseLibxml();
    buffer_ = xmlBufferCreate();
    if (buffer_ == nullptr)
        throw std::bad_alloc();
    writer_ = xmlNewTextWriterMemory(buffer_, 0);
    // If the writer cannot be made, the buffer is freed here, because a constructor that throws
    // never runs the destructor.
    if (writer_ == nullptr) {
        xmlBufferFree(buffer_);
        throw std::bad_alloc();
    }
    Check(xmlTextWriterSetIndent(writer_, 1));
    Check(xmlTextWriterSetIndentString(writer_, Chars("  ")));
    Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr));
}

XmlWriter::~XmlWriter()
{
    xmlFreeTextWriter(writer_);
    xmlBufferFree(buffer_);
}

void XmlWriter::Check(int result)
{
    // libxml2 reports failure as a negative result, and every failure becomes bad_alloc whatever
    // its cause.
    if (result < 0)
        throw std::bad_alloc();
}

void XmlWriter::Doctype(const char* name, const char* publicId, const char* systemId)
{
    Check(xmlTextWriterWriteDTD(writer_, Chars(name), Chars(publicId), Chars(systemId), nullptr));
}

void XmlWriter::Start(const char* element)
{
    Check(xmlTextWriterStartElement(writer_, Chars(element)));
}

void XmlWriter::StartRoot(const char* element, const char* ns, const char* schemaLocation)
{
    Start(element);
    Attribute("xmlns", ns);
    Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    Attribute("xsi:schemaLocation", schemaLocation);
}

void XmlWriter::Attribute(const char* name, std::string_view value)
{
    // libxml2 escapes markup characters itself; ValidXmlText only replaces what XML cannot hold at
    // all.
    Check(xmlTextWriterWriteAttribute(writer_, Chars(name), Chars(ValidXmlText(value))));
}

void XmlWriter::Attribute(const char* name, long long value)
{
    Attribute(name, std::to_string(value));
}

void XmlWriter::Text(std::string_view text)
{
    Check(xmlTextWriterWriteString(writer_, Chars(ValidXmlText(text))));
}

void XmlWriter::End()
{
    Check(xmlTextWriterEndElement(writer_));
}

// End may close an element that has no content as an empty tag; EndWithTag always writes a
// separate end tag.
void XmlWriter::EndWithTag()
{
    Check(xmlTextWriterFullEndElement(writer_));
}

std::string XmlWriter::Finish()
{
    // EndDocument closes any element still open, and the flush moves what the writer still holds
    // into buffer_ before it is copied out.
    Check(xmlTextWriterEndDocument(writer_));
    Check(xmlTextWriterFlush(writer_));
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                       static_cast<std::size_t>(xmlBufferLength(buffer_)));
}

void WriteElement(XmlWriter& writer, const char* name, std::string_view text)
{
    writer.Start(name);
    writer.Text(text);
    writer.End();
}

} // namespace layout

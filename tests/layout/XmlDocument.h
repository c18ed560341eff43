#pragma once

#include <string>
#include <vector>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlSchema xmlSchema;

namespace layout_test {

// A parsed XML document (libxml2, no network, no DTD loading), queried with
// XPath. The prefixes "pc" (PAGE), "alto" and "h" (XHTML) are bound to the
// formats' namespaces.
class XmlDocument {
public:
    enum class Parser { Xml, Html };
    // Throws std::runtime_error with the parser's messages unless `text` is
    // a well-formed document (Xml) or parses without a complaint (Html; the
    // HTML parser knows no namespaces, so its queries use none).
    explicit XmlDocument(const std::string& text, Parser parser = Parser::Xml);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The string value of every node `xpath` selects, in document order.
    std::vector<std::string> Values(const std::string& xpath) const;
    // The string value of the one node `xpath` selects; throws unless exactly one.
    std::string Value(const std::string& xpath) const;
    std::size_t Count(const std::string& xpath) const;

    xmlDoc* Get() const { return doc_; }

private:
    xmlDoc* doc_ = nullptr;
};

// An XML schema read from a file (imports resolved beside it, never over the
// network).
class XmlSchema {
public:
    explicit XmlSchema(const std::string& path);
    ~XmlSchema();
    XmlSchema(const XmlSchema&) = delete;
    XmlSchema& operator=(const XmlSchema&) = delete;

    // The validator's messages; empty when `document` is valid.
    std::string Problems(const XmlDocument& document) const;

private:
    xmlSchema* schema_ = nullptr;
};

} // namespace layout_test

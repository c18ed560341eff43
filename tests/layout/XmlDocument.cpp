/*
 * Wraps libxml2 for the tests. XmlDocument parses text into a tree it owns and answers XPath
 * queries on it. XmlSchema reads a schema file and validates such documents against it. Parsing,
 * schema reading and validation all route libxml2's structured errors into a local string through
 * CollectError; parsing and schema reading turn any collected message into an exception. Each
 * query builds a fresh XPath context with the pc, alto and h prefixes bound.
 */
#include "layout/XmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>
#include <stdexcept>

namespace layout_test {

namespace {

void CollectError(void* context, xmlErrorPtr error)
{
    // `context` is the std::string registered together with this handler. Each message is appended
    // to it.
    auto* messages = static_cast<std::string*>(context);
    *messages += "line " + std::to_string(error->line) + ": " + (error->message ? error->message : "?");
}

// libxml2 never reaches the network in these tests.
void RefuseNetwork()
{
    // The loader setting is global in libxml2, so it stays in force once the first document or
    // schema is read.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
}

struct XPathResult {
    // Members are destroyed in reverse order, so the XPath object is freed before the context it
    // was evaluated in.
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context{nullptr, xmlXPathFreeContext};
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> object{nullptr, xmlXPathFreeObject};

    std::size_t Size() const
    {
        const xmlNodeSet* nodes = object->nodesetval;
        // An empty result may come with a null node set, which is counted as zero.
        return nodes == nullptr ? 0 : static_cast<std::size_t>(nodes->nodeNr);
    }
};

XPathResult Evaluate(xmlDoc* doc, const std::string& xpath)
{
    XPathResult result;
    result.context.reset(xmlXPathNewContext(doc));
    xmlXPathRegisterNs(result.context.get(), BAD_CAST "pc",
                       BAD_CAST "http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15");
    xmlXPathRegisterNs(result.context.get(), BAD_CAST "alto", BAD_CAST "http://www.loc.gov/standards/alto/ns-v4#");
    xmlXPathRegisterNs(result.context.get(), BAD_CAST "h", BAD_CAST "http://www.w3.org/1999/xhtml");
    result.object.reset(xmlXPathEvalExpression(BAD_CAST xpath.c_str(), result.context.get()));
    // Only node-set expressions are accepted, so count() or string() expressions throw. Count and
    // Values expect plain paths.
    if (!result.object || result.object->type != XPATH_NODESET)
        throw std::runtime_error("not a node-set expression: " + xpath);
    return result;
}

} // namespace

XmlDocument::XmlDocument(const std::string& text, Parser parser)
{
    RefuseNetwork();
    std::string messages;
    // The handler points at the local `messages`, so it is removed right after parsing, before
    // that string goes out of scope.
    xmlSetStructuredErrorFunc(&messages, CollectError);
    const int size = static_cast<int>(text.size());
    doc_ = parser == Parser::Xml
        ? xmlReadMemory(text.data(), size, "layout.xml", nullptr, XML_PARSE_NONET)
        : htmlReadMemory(text.data(), size, "layout.html", "UTF-8", HTML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // Any message fails the parse, even when a tree was built. The tree is freed here because a
    // constructor that throws never runs the destructor.
    if (doc_ == nullptr || !messages.empty()) {
        xmlFreeDoc(doc_);
        throw std::runtime_error("not well-formed: " + messages);
    }
}

XmlDocument::~XmlDocument()
{
    xmlFreeDoc(doc_);
}

std::vector<std::string> XmlDocument::Values(const std::string& xpath) const
{
    const XPathResult result = Evaluate(doc_, xpath);
    std::vector<std::string> values;
    for (std::size_t i = 0; i < result.Size(); ++i) {
        // xmlNodeGetContent gives an attribute's value or an element's concatenated text,
        // allocated by libxml2, hence the xmlFree after copying.
        xmlChar* content = xmlNodeGetContent(result.object->nodesetval->nodeTab[i]);
        values.emplace_back(content ? reinterpret_cast<const char*>(content) : "");
        xmlFree(content);
    }
    return values;
}

std::string XmlDocument::Value(const std::string& xpath) const
{
    const std::vector<std::string> values = Values(xpath);
    if (values.size() != 1)
        throw std::runtime_error(std::to_string(values.size()) + " nodes, not one, for " + xpath);
    return values.front();
}

std::size_t XmlDocument::Count(const std::string& xpath) const
{
    return Evaluate(doc_, xpath).Size();
}

XmlSchema::XmlSchema(const std::string& path)
{
    RefuseNetwork();
    std::string messages;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.c_str());
    xmlSchemaSetParserStructuredErrors(parser, CollectError, &messages);
    schema_ = xmlSchemaParse(parser);
    // The parser context is freed whether or not parsing succeeded; only the parsed schema is
    // kept.
    xmlSchemaFreeParserCtxt(parser);
    if (schema_ == nullptr)
        throw std::runtime_error("cannot read schema " + path + ": " + messages);
}

XmlSchema::~XmlSchema()
{
    xmlSchemaFree(schema_);
}

std::string XmlSchema::Problems(const XmlDocument& document) const
{
    std::string messages;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema_);
    xmlSchemaSetValidStructuredErrors(validator, CollectError, &messages);
    const int result = xmlSchemaValidateDoc(validator, document.Get());
    xmlSchemaFreeValidCtxt(validator);
    // xmlSchemaValidateDoc returns 0 for a valid document. A nonzero result with no message still
    // yields non-empty text, so a failure never reads as valid.
    if (result != 0 && messages.empty())
        messages = "validation failed (" + std::to_string(result) + ")";
    return messages;
}

} // namespace layout_test

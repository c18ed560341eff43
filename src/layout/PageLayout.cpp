#include "layout/PageLayout.h"

namespace layout {

const char* TextTypeName(TextType type)
{
    switch (type) {
    case TextType::Paragraph:
        return "paragraph";
    case TextType::Heading:
        return "heading";
    case TextType::Header:
        return "header";
    case TextType::PageNumber:
        return "page-number";
    case TextType::Marginalia:
        return "marginalia";
    case TextType::Footnote:
        return "footnote";
    case TextType::CatchWord:
        return "catch-word";
    case TextType::SignatureMark:
        return "signature-mark";
    default:
        return nullptr;
    }
}

std::string CreatorText(const PageLayout& page)
{
    return page.creatorVersion.empty() ? page.creatorName : page.creatorName + ' ' + page.creatorVersion;
}

} // namespace layout

/*
 * Builds the family list for a font name: the name itself, then the local fallbacks for either of
 * the table's two names.
 */
#include "vcl/FontNames.h"

#include <map>

QStringList FontFamiliesFor(const std::string& name) {
    static const std::map<std::string, QStringList> standIns = {
        {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPA Pゴシック"}},
        {"ＭＳ ゴシック", {"IPAGothic", "IPAゴシック"}},
    };
    QStringList families{QString::fromStdString(name)};
    const auto found = standIns.find(name);
    if (found != standIns.end()) {
        families += found->second;
    }
    return families;
}

#include "core/AnswerFieldRegistry.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace {

std::map<std::string, AnswerFieldRegistry::Handler, std::less<>>& handlers()
{
    static std::map<std::string, AnswerFieldRegistry::Handler, std::less<>> instance;
    return instance;
}

bool isDeclared(std::string_view field)
{
    const auto listed
        = [field](const auto& fields) { return std::find(fields.begin(), fields.end(), field) != fields.end(); };
    return listed(AnswerFieldRegistry::kAnswerFields) || listed(AnswerFieldRegistry::kAppliUpdateFields);
}

} // namespace

bool AnswerFieldRegistry::setHandler(std::string_view field, Handler handler)
{
    if (!isDeclared(field)) {
        return false;
    }
    if (handler) {
        handlers()[std::string(field)] = std::move(handler);
    } else if (const auto found = handlers().find(field); found != handlers().end()) {
        handlers().erase(found);
    }
    return true;
}

bool AnswerFieldRegistry::hasHandler(std::string_view field)
{
    return handlers().find(field) != handlers().end();
}

bool AnswerFieldRegistry::apply(std::span<const std::string_view> fields, const VariantMap& holder)
{
    for (const std::string_view field : fields) {
        if (!holder.contains(field)) {
            continue;
        }
        const auto found = handlers().find(field);
        if (found == handlers().end()) {
            continue;
        }
        // A copy: a handler may replace its own entry.
        const Handler handler = found->second;
        if (handler(holder)) {
            return true;
        }
    }
    return false;
}

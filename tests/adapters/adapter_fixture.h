/*
 * Lets adapter tests resolve references and compare the outcome as plain texts.
 * AdapterTest::resolve runs the SDK's resolution and returns a Resolution with the located handles
 * and the result, which its methods turn into lists for matchers. TranslatorLevel is a minimal
 * adapter that passes its requests on to a function of the test, once describe has set up its
 * descriptor.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dravo_api/Adapter.h"
#include "dravo_api/Sdk.h"
#include "dravo_api/URIResolver.h"
#include "kqdravo/zj_rep_handle.h"
#include "testing/geometry.h"
#include "testing/module.h"

namespace kqtest {

using Texts = std::vector<std::string>;

struct Resolution {
    dravo_api::Array<dravo_api::Handle> handles;
    dravo_api::Result result;

    Texts errors() const {
        Texts texts;
        for (const auto& error : result.GetErrors()) texts.emplace_back(error.GetMessage().View());
        return texts;
    }

    Texts formats() const {
        Texts texts;
        for (const auto& handle : handles) texts.emplace_back(handle.GetFormat().View());
        return texts;
    }

    // Looks at the first handle only. The reference is to the record that the handle holds, so a
    // test that needs it longer than the Resolution has to copy it.
    const KQR::Dravo::ZJRepHandle& record() const {
        const auto* found = KQR::Dravo::ZJRepHandle::fromHandle(handles.at(0));
        return found ? *found : throw std::invalid_argument{"The handle holds no record"};
    }

    /// The names of the located entities.
    Texts names() const { return handles.empty() ? Texts{} : kernelNames(record().getEntities()); }
};

/// Resolves references as the SDK does for the module, but with every format allowed and every error in view.
class AdapterTest : protected FreshHost, public ModuleTest {
protected:
    Resolution resolve(const std::string& uri) {
        // Has a name so that it lasts until the function returns; an unnamed temporary would be
        // gone before ResolveURI runs.
        const dravo_api::URIResolverRef active{resolver.get()};
        Resolution resolution;
        resolution.result = dravo_api::ResolveURI(uri, resolution.handles);
        return resolution;
    }

    /// Has the adapters release all that was resolved so far.
    void releaseHandles() { resolver = std::make_unique<dravo_api::URIResolver>(); }

    // Shared by the resolve calls of one test until releaseHandles replaces it.
    std::unique_ptr<dravo_api::URIResolver> resolver = std::make_unique<dravo_api::URIResolver>();
};

/// Registers a translator's level `format`, whose requests go to `process`.
template <const char* format, void (*process)(dravo_api::PluginProcessData&)>
class TranslatorLevel : public dravo_api::Adapter {
public:
    // Each instantiation has its own, and it is null until describe has run, so describe must come
    // before GetPluginDescriptor is of use.
    static inline dravo_api::PluginDescriptor* descriptor = nullptr;

    static int describe(void* context) {
        descriptor = static_cast<dravo_api::PluginDescriptor*>(context);
        descriptor->SetType(dravo_api::PluginTypeAdapter);
        descriptor->SetName(format);
        descriptor->SetBase(Adapter::GetStaticPluginDescriptor());
        descriptor->SetInstanceFunction([]() -> Plugin* { return new TranslatorLevel; });
        return 1;
    }

    dravo_api::PluginDescriptor* GetPluginDescriptor() const override { return descriptor; }
    void Process(dravo_api::PluginProcessData* data) override { process(*data); }
};

}  // namespace kqtest

#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dravo_api/Handle.h"
#include "dravo_api/Pointer.h"
#include "dravo_api/URIResolver.h"

namespace dravo_api::detail {

/// The text by which what was loaded from an absolute pointer is found again. It ignores the last control string.
std::string placeOf(const Pointer& absolute);

/// Handles that came together, which every resolver can find while this is open. Withdrawing one withdraws all.
class Registration {
public:
    /// What was loaded from `origin`; FindObjects lists it there.
    Registration(Array<Handle> handles, const Pointer& origin);
    /// What a representation keeps. It stands and falls with `source`, the load that it was located in, if any.
    Registration(Array<Handle> handles, std::shared_ptr<Registration> source, bool isReusable);
    ~Registration() { close(); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    static void findAt(const std::string& place, Array<Handle>& handles);
    static const Pointer* findOrigin(const Handle& handle);
    /// False when no open registration has the handle.
    static bool withdraw(const Handle& handle);

    const Array<Handle>& handles() const { return handles_; }
    bool isOpen() const { return isOpen_ && (!source_ || source_->isOpen_); }
    /// Whether a representation may answer the handles again in place of resolving.
    bool isReusable() const { return isReusable_; }
    void close() noexcept;

    struct Member {
        Registration* registration;
        const Handle* handle;
    };

private:
    void indexHandles();

    Array<Handle> handles_;
    std::optional<Pointer> origin_;
    std::string place_;
    std::shared_ptr<Registration> source_;
    bool isReusable_ = false;
    bool isOpen_ = true;
    std::optional<std::list<Registration*>::iterator> listing_;
    std::vector<std::list<Member>::iterator> members_;
};

}  // namespace dravo_api::detail

/*
 * Decides whether a kernel error code goes back to the caller or is raised as a host exception,
 * and supplies the messages for the raised codes. The choice rests on state shared by the whole
 * process: vkierr, the flag for mild errors and a count of live DisableErrorHandler objects, which
 * `report` consults at each failure.
 */
#include "kernel/errors.h"

#include <utility>

#include "kqhost/error.h"
#include "kqhost/messages.h"

int vkierr = KI_raise_errors;

namespace kernel {
namespace {

constexpr int errorRange = 10000;

constexpr KQR::System::L10N::Message messages[] = {
    {KI_error_base + noBox, "The part has no box"},
    {KI_error_base + noSuchValue, "The attribute has no such value"},
    {KI_error_base + notAnEntity, "The tag names no kernel entity"},
    {KI_error_base + wrongClass, "The kernel entity is of the wrong class"},
    {KI_error_base + repeatedEntity, "A kernel entity is listed twice"},
    {KI_error_base + unknownKey, "The key names no open stream"},
    {KI_error_base + wrongFormat, "The transmit stream is not of the expected format"},
    {KI_error_base + damagedStream, "The transmit stream is damaged"},
    {KI_error_base + undefinedPart, "An assembly of the transmit stream uses a part that is not complete before it"},
    {KI_error_base + attributeClash, "The transmit stream gives a known attribute another type"},
};

const KQR::System::L10N::LibraryRegistrant registrant{"kernel", messages};

bool mildErrorsIgnored = false;
// A count instead of a flag, so that with nested DisableErrorHandler objects raising stays off
// until the last one is destroyed.
int handlerDisablers = 0;

}  // namespace

int report(Error code) {
    // Mild codes look at their own flag alone and the others at vkierr alone, so KI_return_errors
    // does not silence a mild error.
    const bool returned = code < firstSeriousError ? mildErrorsIgnored : vkierr == KI_return_errors;
    if (!returned && handlerDisablers == 0) ERROR_exception(KI_error_base + code);
    return code;
}

}  // namespace kernel

// Answers the previous setting, so a caller can put it back.
bool KI__set_ignore_mild_errors(bool ignore) { return std::exchange(kernel::mildErrorsIgnored, ignore); }

bool KI_is_tarvex_error(int hostErrorCode) {
    return hostErrorCode >= KI_error_base && hostErrorCode < KI_error_base + kernel::errorRange;
}

namespace KQR::System::Tarvex {

DisableErrorHandler::DisableErrorHandler() { ++kernel::handlerDisablers; }

DisableErrorHandler::~DisableErrorHandler() { --kernel::handlerDisablers; }

}  // namespace KQR::System::Tarvex

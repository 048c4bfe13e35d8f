#pragma once

#include <new>
#include <span>

#include "kqdravo/validation.h"
#include "kqhost/memory.h"

namespace kqtest {

/// A context that releases all that it was given, as the host does.
struct OwnedRules : KQR::Dravo::ValidationRuleContext {
    OwnedRules() = default;
    OwnedRules(const OwnedRules&) = delete;
    OwnedRules& operator=(const OwnedRules&) = delete;
    ~OwnedRules() {
        releaseEach(events, eventCount);
        releaseEach(rules, ruleCount);
        delete[] events;
        delete[] rules;
    }

private:
    template <class Record>
    static void releaseEach(Record* const* records, int count) {
        for (Record* record : std::span(records, count)) {
            if (record) release(*record);
            delete record;
        }
    }

    static void releaseValues(char** values, int count) {
        for (char* value : std::span(values, count)) SM_free(value);
        SM_free(values);
    }

    static void release(const KQR::Dravo::ValidationEventRecord& event) {
        for (char* text : {event.eventClass, event.applyTo, event.application}) SM_free(text);
        releaseValues(event.values, event.valueCount);
    }

    static void release(const KQR::Dravo::ValidationTargetRecord& target) {
        SM_free(target.targetType);
        releaseValues(target.values, target.valueCount);
    }

    static void release(const KQR::Dravo::CheckerParameterRecord& parameter) {
        SM_free(parameter.name);
        SM_free(parameter.value);
    }

    static void release(const KQR::Dravo::ValidationRuleRecord& rule) {
        for (char* text : {rule.id, rule.checker, rule.checkerVersion}) SM_free(text);
        releaseEach(&rule.target, 1);
        releaseEach(rule.events, rule.eventCount);
        releaseEach(rule.parameters, rule.parameterCount);
        ::operator delete(rule.events);
        ::operator delete(rule.parameters);
    }
};

}  // namespace kqtest

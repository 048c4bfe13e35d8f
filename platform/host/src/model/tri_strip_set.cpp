#include "kqhost/tri_strip_set.h"

// Defined here so that a translator and the module share one identity of each class.
QnkEntity::~QnkEntity() = default;
QnkTriStripSet::~QnkTriStripSet() = default;

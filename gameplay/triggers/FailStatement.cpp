/*
 * Registers the statement field so that a scene can fill it in.
 */
#include "gameplay/triggers/FailStatement.h"

#include "engine/serialization/ComponentRegistry.h"

void FailStatement::Register() {
    ComponentRegistry::Register<FailStatement>("FailStatement").Field("statement", &FailStatement::statement);
}

#pragma once
// For headers declaring a record type: struct Stop { ...; static void Fields(RecordRegistrar<Stop>& r); };
// the .cpp includes ComponentRegistry.h and lists the fields.
template <class S>
class RecordRegistrar;

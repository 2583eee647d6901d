#pragma once
// Result of an SDK family's check of its native dependencies, in the terms such SDKs use.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

const char* ToString(DependencyStatus status);

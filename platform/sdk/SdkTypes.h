#pragma once
// Registration of the publisher SDK module: the PublisherSdk component ("Platform.Sdk.PublisherSdk")
// and its enums, and the hooks that give every engine run a fresh SDK state (no listeners, not
// initialised, no advert or banner). Idempotent; registers the UI module first.
namespace platform {
void RegisterSdkTypes();
}

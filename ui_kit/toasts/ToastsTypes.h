#pragma once
// Registration of the toast GUI ScreenMessage, its rows (MessageElement, with Kill by name for the
// rows' animation events) and the connection indicator. Idempotent; registers the screen bases
// first.
void RegisterUiKitToastsTypes();

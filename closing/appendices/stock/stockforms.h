#pragma once
// The stock forms' room: every form of it is made by the catalog; called once at start-up.

void RegisterStockForms();

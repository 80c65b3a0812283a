#pragma once
// The employer-contribution forms in the form catalog.

void RegisterEmployerForms();

#pragma once

// Hands the sign-in the main window: how it is built (hidden), dressed for the
// signed-in account, and how a patient named on the command line is opened.
void instalarVentanaPrincipal();

#pragma once
// The toolbox's about box: the toolbox and its maker, closed with "OK" or the window
// system's close. It opens centred every time and keeps no placement. The maker's logo is
// the image HOLVEN.BMP among the application's resources; without it the box shows none.

/// Shows the about box on the caller, application-modal, and returns once it has closed.
void VOK_About();

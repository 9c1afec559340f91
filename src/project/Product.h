// The product's names and the maker's addresses, in one place.
#pragma once

// The maker: the organisation of the per-user settings and of the project
// file signature.
inline constexpr const char* MakerName = "Quorvanestead";
// Title of the application and of an untitled main window.
inline constexpr const char* ProductTitle = "Quorvanestead Zirav Uzod";
inline constexpr const char* ProductName = "Zirav Uzod";
// The maker's web address: Website command, About box, report footer and the
// host of the update page.
inline constexpr const char* MakerWebAddress = "https://www.quorvaneweb.example";
inline constexpr const char* MakerNotice = "\u00A9 Quorvanestead \u2014 www.quorvaneweb.example";
// Path of the update information page on the maker's web site.
inline constexpr const char* UpdatePagePath = "/updates/gb/gb.html";

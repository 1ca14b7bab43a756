// The game window's client area in design pixels, which the page's table keeps unscaled.
export const DesignWidth = 1041;
export const DesignHeight = 522;

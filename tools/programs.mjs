// ImageMagick by the name only Debian's package installs: another program
// called `convert` may stand earlier in PATH (the shell scripts take it from
// scripts/programs.sh).
export const CONVERT = 'convert-im6.q16';

"""The asset generator: lays out the gameplay scene, its prefabs, its levels and the cab's pictures
under assets/. One module per area; build.main() runs them in order. scripts/README.md says how to
add one."""
